#include "hugepicture.h"
#include "lessonfile.h"
#include "lessonfixture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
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

QTEST_MAIN(TestLessonFile)
#include "tst_lessonfile.moc"
