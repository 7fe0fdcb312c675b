#include "isolatedfolders.h"
#include "lessonfixture.h"
#include "stderrcapture.h"
#include "videobackend.h"
#include "videopane.h"
#include "videowindow.h"

#include <QRandomGenerator>
#include <QtTest>

#include <phonon/SeekSlider>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every write beyond limit bytes fails, also for root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved;
    void (*previousHandler)(int);
};

} // namespace

class TestVideoWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void frames();
    void temporaryCopyPath_data();
    void temporaryCopyPath();
    void copiesByteForByte_data();
    void copiesByteForByte();
    void existingCopyIsUsedUnchanged_data();
    void existingCopyIsUsedUnchanged();
    void linkAtTheNameIsReplacedNotFollowed();
    void failedWrite_data();
    void failedWrite();
    void preparePane_data();
    void preparePane();
    void releaseVideo();

private:
    std::unique_ptr<IsolatedFolders> folders;
};

void TestVideoWindow::initTestCase()
{
    VideoBackend::useHeadless();
}

void TestVideoWindow::init()
{
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
}

void TestVideoWindow::cleanup()
{
    folders.reset();
}

void TestVideoWindow::frames()
{
    QCOMPARE(VideoWindow::playerFlags(),
             Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QCOMPARE(VideoWindow::dialogFlags(),
             Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
}

void TestVideoWindow::temporaryCopyPath_data()
{
    QTest::addColumn<QString>("lessonVideo");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    // Digests from sha1sum over the path's UTF-8 bytes.
    QTest::newRow("letters beyond ASCII")
        << QStringLiteral("/lektioner/Forelæsning ĸ/æøå/lecture.dat") << "-lecture.avi"
        << "ebc944d8dd25b41c63141fe9d6bf5f401b0b66e8-lecture.avi";
    QTest::newRow("the path as found, doubled slash and all")
        << "/lessons/./1/danish//lecture.dat"
        << "-welcome.avi"
        << "cde81be8398bfd13995bbfaa171153a5264a7e8d-welcome.avi";
}

void TestVideoWindow::temporaryCopyPath()
{
    QFETCH(QString, lessonVideo);
    QFETCH(QString, suffix);
    QFETCH(QString, name);
    QCOMPARE(VideoWindow::temporaryCopyPath(lessonVideo, suffix), folders->temp() + '/' + name);
}

void TestVideoWindow::copiesByteForByte_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty video") << 0;
    QTest::newRow("one byte") << 1;
    QTest::newRow("exactly one block") << 32768;
    QTest::newRow("three blocks and a byte") << 3 * 32768 + 1;
}

void TestVideoWindow::copiesByteForByte()
{
    QFETCH(int, size);
    const QString video = folders->lessons() + QStringLiteral("/Forelæsning/lecture.dat");
    const QByteArray bytes = randomBytes(size);
    QVERIFY(LessonFixture::writeFile(video, bytes));

    QWidget window;
    QString tempFile;
    const QByteArray console = captureStderr([&] {
        QVERIFY(
            VideoWindow::stageVideoFile(&window, video, QStringLiteral("-lecture.avi"), &tempFile));
    });
    QCOMPARE(console, QByteArray());
    QCOMPARE(tempFile, VideoWindow::temporaryCopyPath(video, QStringLiteral("-lecture.avi")));
    QCOMPARE(readAll(tempFile), bytes);
    // Nothing but the copy is left in the temporary folder.
    QCOMPARE(folders->tempEntries(), QStringList{QFileInfo(tempFile).fileName()});
    QVERIFY(QFileInfo(tempFile).permissions() & QFileDevice::ReadOther);
}

void TestVideoWindow::existingCopyIsUsedUnchanged_data()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::newRow("an empty file") << QByteArray();
    QTest::newRow("a truncated copy") << QByteArray("RIFF");
}

void TestVideoWindow::existingCopyIsUsedUnchanged()
{
    QFETCH(QByteArray, existing);
    const QString video = folders->lessons() + QStringLiteral("/welcome.dat");
    QVERIFY(LessonFixture::writeFile(video, randomBytes(70000)));
    const QString target = VideoWindow::temporaryCopyPath(video, QStringLiteral("-welcome.avi"));
    QVERIFY(LessonFixture::writeFile(target, existing));
    const QDateTime written = QFileInfo(target).lastModified();

    QWidget window;
    QString tempFile;
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-welcome.avi"), &tempFile));
    QCOMPARE(tempFile, target);
    QCOMPARE(readAll(target), existing);
    QCOMPARE(QFileInfo(target).lastModified(), written);
    QCOMPARE(folders->tempEntries().size(), 1);
}

void TestVideoWindow::linkAtTheNameIsReplacedNotFollowed()
{
    const QString video = folders->lessons() + QStringLiteral("/vimo.dat");
    const QByteArray bytes = randomBytes(40000);
    QVERIFY(LessonFixture::writeFile(video, bytes));
    const QString target = VideoWindow::temporaryCopyPath(video, QStringLiteral("-vimo.avi"));
    // Someone else's link, pointing where they would like us to write.
    const QString victim = folders->lessons() + QStringLiteral("/victim");
    QVERIFY(QFile::link(victim, target));

    QWidget window;
    QString tempFile;
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-vimo.avi"), &tempFile));
    QVERIFY(!QFileInfo::exists(victim));
    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(readAll(target), bytes);
}

void TestVideoWindow::failedWrite_data()
{
    QTest::addColumn<bool>("tempFolderMissing");
    QTest::addColumn<qint64>("fileSizeLimit");
    QTest::addColumn<QByteArray>("line");
    // Nothing can be created there: the first block fails, the copy is at 0.
    QTest::newRow("temporary folder missing")
        << true << qint64(0) << QByteArray("Write failed at offsets 32768, 0\n");
    // The disk takes one block, then refuses.
    QTest::newRow("disk full after one block")
        << false << qint64(32768) << QByteArray("Write failed at offsets 65536, 32768\n");
}

void TestVideoWindow::failedWrite()
{
    QFETCH(bool, tempFolderMissing);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(QByteArray, line);
    const QString video = folders->lessons() + QStringLiteral("/lecture.dat");
    QVERIFY(LessonFixture::writeFile(video, randomBytes(3 * 32768 + 1)));
    if (tempFolderMissing)
        QVERIFY(QDir(folders->temp()).removeRecursively());

    QWidget window;
    QString tempFile;
    bool staged = true;
    const QByteArray console = captureStderr([&] {
        std::unique_ptr<FileSizeLimit> limit;
        if (fileSizeLimit)
            limit = std::make_unique<FileSizeLimit>(fileSizeLimit);
        staged =
            VideoWindow::stageVideoFile(&window, video, QStringLiteral("-lecture.avi"), &tempFile);
    });
    QVERIFY(!staged);
    QCOMPARE(console, line);
    QVERIFY(!QFileInfo::exists(tempFile));
    QCOMPARE(folders->tempEntries(), QStringList());
    // Nor in the working folder instead.
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(video.toUtf8(), QCryptographicHash::Sha1).toHex());
    QVERIFY(!QDir::current().exists(name + QStringLiteral("-lecture.avi")));
    QCOMPARE(QFileInfo(video).size(), qint64(3 * 32768 + 1));
}

void TestVideoWindow::preparePane_data()
{
    QTest::addColumn<QString>("uiMode");
    QTest::addColumn<bool>("contextMenu");
    QTest::addColumn<bool>("controlsShown");
    QTest::addColumn<Qt::ContextMenuPolicy>("policy");
    QTest::newRow("lecture: full") << "full" << true << true << Qt::DefaultContextMenu;
    QTest::newRow("welcome: none, no context menu")
        << "none" << false << false << Qt::PreventContextMenu;
}

void TestVideoWindow::preparePane()
{
    QFETCH(QString, uiMode);
    QFETCH(bool, contextMenu);
    QFETCH(bool, controlsShown);
    QFETCH(Qt::ContextMenuPolicy, policy);
    const QString video = folders->lessons() + QStringLiteral("/clip.avi");
    QVERIFY(LessonFixture::makeVideo(video, 1));

    QWidget window;
    auto *pane = new VideoPane(&window);
    VideoWindow::preparePane(pane, uiMode, video, contextMenu);
    QCOMPARE(pane->minimumSize(), QSize(400, 225));
    QCOMPARE(pane->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(pane->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(pane->contentsMargins(), QMargins());
    QVERIFY(pane->isEnabled());
    QCOMPARE(pane->contextMenuPolicy(), policy);
    window.show();
    QCOMPARE(pane->findChild<Phonon::SeekSlider *>()->isVisible(), controlsShown);

    QSignalSpy states(pane, SIGNAL(PlayStateChange(int)));
    pane->play();
    QTRY_COMPARE_WITH_TIMEOUT(states.count(), 1, VideoBackend::playbackSlack);
    QCOMPARE(states.first().first().toInt(), int(VideoPane::Playing));
}

void TestVideoWindow::releaseVideo()
{
    const QString video = folders->lessons() + QStringLiteral("/clip.avi");
    QVERIFY(LessonFixture::makeVideo(video, 2));
    QWidget window;
    auto *pane = new VideoPane(&window);
    QString first, second;
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-vimo.avi"), &first));
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-sanuvek.avi"), &second));
    QCOMPARE(folders->tempEntries().size(), 2);
    VideoWindow::preparePane(pane, QStringLiteral("full"), first);
    QSignalSpy states(pane, SIGNAL(PlayStateChange(int)));
    pane->play();
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.2, VideoBackend::playbackSlack);

    VideoWindow::releaseVideo(pane, {first, second});
    QCOMPARE(folders->tempEntries(), QStringList());
    QCOMPARE(pane->currentPosition(), 0.0);
    QTest::qWait(2000);
    QCOMPARE(states.count(), 1); // never reached its end
}

QTEST_MAIN(TestVideoWindow)
#include "tst_videowindow.moc"
