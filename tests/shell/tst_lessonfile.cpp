#include "hugepicture.h"
#include "lessonfifo.h"
#include "lessonfile.h"
#include "lessonfixture.h"

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Every lesson file goes through this opener, so a pipe or a folder under a
// lesson file's name must read as unreadable at once, never block.
class TestLessonFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOnlyRegularFiles_data();
    void opensOnlyRegularFiles();
    void readsTextModeAndWholeFiles();
    void readErrorIsNoEnd();
    void pictures_data();
    void pictures();
    void picturesAreReadAsPngOnly_data();
    void picturesAreReadAsPngOnly();
    void demoPicturesStillShow();
    void textSizeLimit_data();
    void textSizeLimit();
    void textKeepsShortRunsOfMarks_data();
    void textKeepsShortRunsOfMarks();

private:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

void TestLessonFile::initTestCase()
{
    QVERIFY(dir.isValid());
    QFile text(path("text.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("first\r\nsecond\n");
    text.close();
    QFile(path("empty.txt")).open(QIODevice::WriteOnly);
    QVERIFY(::mkfifo(QFile::encodeName(path("fifo.txt")).constData(), 0600) == 0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    QVERIFY(QFile::link(path("text.txt"), path("link.txt")));
    QVERIFY(QFile::link(path("fifo.txt"), path("fifolink.txt")));
    QVERIFY(QFile::link(path("nothing.txt"), path("dangling.txt")));
}

void TestLessonFile::opensOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::newRow("regular file") << "text.txt" << true;
    QTest::newRow("empty regular file") << "empty.txt" << true;
    QTest::newRow("link to a regular file") << "link.txt" << true;
    QTest::newRow("FIFO") << "fifo.txt" << false;
    QTest::newRow("link to a FIFO") << "fifolink.txt" << false;
    QTest::newRow("folder") << "folder.txt" << false;
    QTest::newRow("dangling link") << "dangling.txt" << false;
    QTest::newRow("missing") << "missing.txt" << false;
    QTest::newRow("empty path") << "" << false;
    QTest::newRow("device") << "/dev/zero" << false;
}

void TestLessonFile::opensOnlyRegularFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);
    const QString file = name.isEmpty() ? QString() : QDir(dir.path()).absoluteFilePath(name);
    QElapsedTimer clock;
    clock.start();
    QFile handle;
    QCOMPARE(LessonFile::open(handle, file), opens);
    QCOMPARE(handle.isOpen(), opens);
    QCOMPARE(LessonFile::isRegular(file), opens);
    QByteArray contents("stale");
    QCOMPARE(LessonFile::read(file, &contents), opens);
    if (!opens)
        QVERIFY(contents.isEmpty());
    QVERIFY2(clock.elapsed() < 1000, "opening must never wait");
}

void TestLessonFile::readsTextModeAndWholeFiles()
{
    QFile handle;
    QVERIFY(LessonFile::open(handle, path("text.txt"), QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(handle.readLine(), QByteArray("first\n"));
    QByteArray contents;
    QVERIFY(LessonFile::read(path("text.txt"), &contents));
    QCOMPARE(contents, QByteArray("first\r\nsecond\n"));
}

void TestLessonFile::readErrorIsNoEnd()
{
    const QString failing = LessonFixture::unreadableFile();
    if (failing.isEmpty())
        QSKIP("no file here whose reading fails");
    QVERIFY(LessonFile::isRegular(failing));
    QByteArray contents("stale");
    QVERIFY(!LessonFile::read(failing, &contents));
    QVERIFY(contents.isEmpty());
}

void TestLessonFile::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // invalid: no picture
    QVERIFY(HugePicture::writeBlackPng(path("slide.png"), 170, 100));
    // Just above 64 megapixels, so that a decoder without the limit would
    // give a picture here; 20000 x 20000 would be refused the same way.
    QVERIFY(HugePicture::writeBlackPng(path("huge.png"), 8200, 8200));
    QTest::newRow("ordinary picture") << "slide.png" << QSize(170, 100);
    QTest::newRow("more than 64 megapixels") << "huge.png" << QSize();
    QTest::newRow("FIFO") << "fifo.txt" << QSize();
    QTest::newRow("text") << "text.txt" << QSize();
    QTest::newRow("missing") << "missing.png" << QSize();
}

void TestLessonFile::pictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QElapsedTimer clock;
    clock.start();
    const QImage image = LessonFile::readImage(path(name.toLatin1().constData()));
    QCOMPARE(image.isNull(), !size.isValid());
    if (size.isValid())
        QCOMPARE(image.size(), size);
    QVERIFY(clock.elapsed() < 1000);
}

void TestLessonFile::picturesAreReadAsPngOnly_data()
{
    QTest::addColumn<QString>("name");
    // Each is a picture that a decoder guessing the format from the content
    // would read: opening the pipe it names, or taking seconds and gigabytes.
    QVERIFY(HugePicture::writeBlackPng(path("big.png"), 16000, 16000));
    QVERIFY(HugePicture::writeSvg(path("svg-pipe.png"), path("svg.fifo")));
    QVERIFY(HugePicture::writeSvg(path("svg-big.png"), path("big.png")));
    QVERIFY(HugePicture::writeGifWithScreen(path("gif-screen.png"), 16000, 16000));
    QVERIFY(HugePicture::writeProgressiveJpeg(path("scans.png"), 8000, 7999, 2000));
    QVERIFY(HugePicture::writeSmallJpeg(path("jpeg.png")));
    QVERIFY(HugePicture::writeSmallGif(path("gif.png")));
    QTest::newRow("SVG that embeds a pipe") << "svg-pipe.png";
    QTest::newRow("SVG that embeds a 16000 x 16000 PNG") << "svg-big.png";
    QTest::newRow("GIF of a 16000 x 16000 screen and a 1 x 1 frame") << "gif-screen.png";
    QTest::newRow("progressive JPEG of 8000 x 7999 in 2000 scans") << "scans.png";
    QTest::newRow("small JPEG") << "jpeg.png";
    QTest::newRow("small GIF") << "gif.png";
}

void TestLessonFile::picturesAreReadAsPngOnly()
{
    QFETCH(QString, name);
    // A reader of the pipe waits until the pipe lets it go, long after the
    // time bound.
    QFile::remove(path("svg.fifo"));
    const LessonFifo pipe(path("svg.fifo"));
    QVERIFY(pipe.isValid());
    // Decodable as what it is, the picture would be more than nothing.
    QVERIFY(QImageReader(path(name.toLatin1().constData())).canRead());
    const HugePicture::MemoryGrowth memory;
    QElapsedTimer clock;
    clock.start();
    const QImage image = LessonFile::readImage(path(name.toLatin1().constData()));
    const qint64 elapsed = clock.elapsed();
    QVERIFY(image.isNull());
    QVERIFY2(elapsed < 1000, qPrintable(QString("%1 ms").arg(elapsed)));
    QVERIFY2(memory.peakMiB() < 50, qPrintable(QString("%1 MiB").arg(memory.peakMiB())));
}

void TestLessonFile::demoPicturesStillShow()
{
    // The demo's pictures are what the menu, the slides and the drills show.
    QStringList failed;
    int pictures = 0;
    QDirIterator it(QStringLiteral(KAVELU_DEMO_LESSONS), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        ++pictures;
        const QImage image = LessonFile::readImage(file);
        if (image.isNull() || image.size() != QImageReader(file).size())
            failed.append(file);
    }
    QVERIFY(pictures > 30);
    QCOMPARE(failed, QStringList());
}

void TestLessonFile::textSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("at the limit") << LessonFile::maxTextBytes << true;
    QTest::newRow("one byte over the limit") << LessonFile::maxTextBytes + 1 << false;
    QTest::newRow("2 GiB") << (qint64(2) << 30) << false;
}

void TestLessonFile::textSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    // A sparse file: its size costs no disk.
    QFile file(path("sized.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.resize(size));
    file.close();
    const HugePicture::MemoryGrowth memory;
    QElapsedTimer clock;
    clock.start();
    QByteArray contents("stale");
    QCOMPARE(LessonFile::read(file.fileName(), &contents), read);
    QCOMPARE(contents.size(), read ? int(size) : 0);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    QVERIFY2(memory.peakMiB() < 50, qPrintable(QString("%1 MiB").arg(memory.peakMiB())));
}

void TestLessonFile::textKeepsShortRunsOfMarks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("read");
    const QString acute(1, QChar(0x301));
    // Musical combining stem, a mark beyond the 16-bit range.
    const QString stem = QString::fromUcs4(U"\U0001D165");
    QTest::newRow("Danish and Greenlandic")
        << QByteArray("\xc3\x86lling, qaaqqut, \xc3\x98-gruppen")
        << QString::fromUtf8("Ælling, qaaqqut, Ø-gruppen");
    QTest::newRow("one mark a letter")
        << QString("e%1a%1").arg(acute).toUtf8() << QString("e%1a%1").arg(acute);
    QTest::newRow("a NUL, and a byte that is no UTF-8")
        << QByteArray("a\0b\xff", 4) << QString("a") + QChar(0) + "b" + QChar(0xfffd);
    QTest::newRow("30 marks on one letter")
        << ("a" + acute.repeated(30) + "b").toUtf8() << "a" + acute.repeated(30) + "b";
    QTest::newRow("31 marks on one letter")
        << ("a" + acute.repeated(31) + "b").toUtf8() << "a" + acute.repeated(30) + "b";
    QTest::newRow("thousands on one letter, then more on the next")
        << ("a" + acute.repeated(5000) + "b" + acute.repeated(40)).toUtf8()
        << "a" + acute.repeated(30) + "b" + acute.repeated(30);
    QTest::newRow("marks of two kinds count together")
        << ("a" + (acute + stem).repeated(20)).toUtf8() << "a" + (acute + stem).repeated(15);
    QTest::newRow("marks with nothing under them")
        << acute.repeated(31).toUtf8() << acute.repeated(30);
}

void TestLessonFile::textKeepsShortRunsOfMarks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, read);
    QCOMPARE(LessonFile::text(bytes), read);
}

QTEST_MAIN(TestLessonFile)
#include "tst_lessonfile.moc"
