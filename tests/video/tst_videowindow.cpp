#include "isolatedfolders.h"
#include "lessonfixture.h"
#include "plantedfile.h"
#include "progresshook.h"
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
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
    void failedWrite_data();
    void failedWrite();
    void leftoversAreRemoved_data();
    void leftoversAreRemoved();
    void copyInProgressIsNoLeftover();
    void preparePane_data();
    void preparePane();
    void releaseVideo_data();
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
    QCOMPARE(VideoWindow::temporaryCopyPath(lessonVideo, suffix),
             folders->temp() + QStringLiteral("/kavelu-%1/").arg(::geteuid()) + name);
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
    // Nothing but the copy is left, in a folder of the user's own.
    QCOMPARE(folders->tempEntries(), QStringList{QFileInfo(folders->copyFolder()).fileName()});
    QCOMPARE(folders->copies(), QStringList{QFileInfo(tempFile).fileName()});
    struct stat folder, copy, original;
    QCOMPARE(::lstat(QFile::encodeName(folders->copyFolder()).constData(), &folder), 0);
    QVERIFY(S_ISDIR(folder.st_mode));
    QCOMPARE(folder.st_mode & 0777, mode_t(0700));
    QCOMPARE(folder.st_uid, ::geteuid());
    // The video's time marks the copy as complete.
    QCOMPARE(::stat(QFile::encodeName(tempFile).constData(), &copy), 0);
    QCOMPARE(::stat(QFile::encodeName(video).constData(), &original), 0);
    QCOMPARE(copy.st_mtim.tv_sec, original.st_mtim.tv_sec);
    QCOMPARE(copy.st_mtim.tv_nsec, original.st_mtim.tv_nsec);
    QVERIFY(QFileInfo(tempFile).permissions() & QFileDevice::ReadOther);
}

void TestVideoWindow::failedWrite_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("tempFolderMissing");
    QTest::addColumn<qint64>("fileSizeLimit");
    QTest::addColumn<QByteArray>("line");
    // Nothing can be created there: the first block fails, the copy is at 0.
    QTest::newRow("temporary folder missing")
        << 3 * 32768 + 1 << true << qint64(0) << QByteArray("Write failed at offsets 32768, 0\n");
    QTest::newRow("temporary folder missing, empty video")
        << 0 << true << qint64(0) << QByteArray("Write failed at offsets 0, 0\n");
    // The disk takes one block, then refuses.
    QTest::newRow("disk full after one block")
        << 3 * 32768 + 1 << false << qint64(32768)
        << QByteArray("Write failed at offsets 65536, 32768\n");
}

void TestVideoWindow::failedWrite()
{
    QFETCH(int, size);
    QFETCH(bool, tempFolderMissing);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(QByteArray, line);
    const QString video = folders->lessons() + QStringLiteral("/lecture.dat");
    QVERIFY(LessonFixture::writeFile(video, randomBytes(size)));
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
    QCOMPARE(folders->copies(), QStringList());
    QVERIFY(!tempFolderMissing || !QFileInfo::exists(folders->temp()));
    // Nor in the working folder instead.
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(video.toUtf8(), QCryptographicHash::Sha1).toHex());
    QVERIFY(!QDir::current().exists(name + QStringLiteral("-lecture.avi")));
    QCOMPARE(QFileInfo(video).size(), qint64(size));
}

void TestVideoWindow::leftoversAreRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    // The lock that another Kavelu holds on the file: none, LOCK_SH, LOCK_EX.
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("removed");
    const QString copy = QStringLiteral("0123456789abcdef0123456789abcdef01234567-lecture.avi");
    QTest::newRow("half copy of a killed program") << copy + ".k3j9x0qa"
                                                   << "own file" << 0 << true;
    QTest::newRow("copy that nobody plays any more") << copy << "own file" << 0 << true;
    QTest::newRow("half copy that another Kavelu is writing") << copy + ".k3j9x0qa"
                                                              << "own file" << LOCK_EX << false;
    QTest::newRow("copy that another Kavelu plays") << copy << "own file" << LOCK_SH << false;
    QTest::newRow("another user's file") << copy << "foreign file" << 0 << false;
    QTest::newRow("a link") << copy << "link" << 0 << false;
    QTest::newRow("a FIFO") << copy << "fifo" << 0 << false;
    QTest::newRow("not named like a copy") << "notes.txt"
                                           << "own file" << 0 << false;
}

void TestVideoWindow::leftoversAreRemoved()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, lock);
    QFETCH(bool, removed);
    if (kind == QLatin1String("foreign file"))
        SKIP_UNLESS_ROOT();
    const QString planted = folders->copyFolder() + '/' + name;
    QVERIFY(QDir().mkpath(folders->copyFolder()));
    QVERIFY(QFile::setPermissions(folders->copyFolder(), QFileDevice::ReadOwner |
                                                             QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner));
    QVERIFY(PlantedFile::plant(planted, kind, randomBytes(50000)));
    const QString before = PlantedFile::state(planted);
    QFile held(planted);
    if (lock) {
        QVERIFY(held.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(held.handle(), lock | LOCK_NB), 0);
    }

    // Any copy of another video sweeps the folder.
    const QString video = folders->lessons() + QStringLiteral("/welcome.dat");
    QVERIFY(LessonFixture::writeFile(video, randomBytes(1000)));
    QWidget window;
    QString tempFile;
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-welcome.avi"), &tempFile));
    QCOMPARE(PlantedFile::state(planted), removed ? QStringLiteral("nothing") : before);
    QVERIFY(QFileInfo::exists(tempFile));
}

void TestVideoWindow::copyInProgressIsNoLeftover()
{
    // Another window starts a copy while this one is being written, as
    // another Kavelu may.
    const QString video = folders->lessons() + QStringLiteral("/lecture.dat");
    const QString other = folders->lessons() + QStringLiteral("/welcome.dat");
    const QByteArray bytes = randomBytes(3 * 32768 + 1);
    QVERIFY(LessonFixture::writeFile(video, bytes));
    QVERIFY(LessonFixture::writeFile(other, randomBytes(1000)));
    QWidget window, otherWindow;
    QString tempFile, otherFile;
    bool otherStaged = false;
    ProgressHook meanwhile([&] {
        otherStaged = VideoWindow::stageVideoFile(&otherWindow, other,
                                                  QStringLiteral("-welcome.avi"), &otherFile);
    });
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-lecture.avi"), &tempFile));
    QVERIFY(otherStaged);
    QCOMPARE(readAll(tempFile), bytes);
    QCOMPARE(folders->copies().size(), 2);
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

void TestVideoWindow::releaseVideo_data()
{
    // Who else has the first copy when the window lets go of it.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("firstRemoved");
    QTest::newRow("nobody") << "" << true;
    QTest::newRow("another Kavelu plays it") << "held" << false;
    QTest::newRow("its name now holds another file") << "replaced" << false;
}

void TestVideoWindow::releaseVideo()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, firstRemoved);
    const QString video = folders->lessons() + QStringLiteral("/clip.avi");
    QVERIFY(LessonFixture::makeVideo(video, 2));
    QWidget window;
    auto *pane = new VideoPane(&window);
    QString first, second;
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-vimo.avi"), &first));
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-sanuvek.avi"), &second));
    QCOMPARE(folders->copies().size(), 2);
    VideoWindow::preparePane(pane, QStringLiteral("full"), first);
    QSignalSpy states(pane, SIGNAL(PlayStateChange(int)));
    pane->play();
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.2, VideoBackend::playbackSlack);

    QFile other(first);
    if (meanwhile == QLatin1String("held")) {
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(other.handle(), LOCK_SH | LOCK_NB), 0);
    } else if (meanwhile == QLatin1String("replaced")) {
        const QString newer = folders->lessons() + QStringLiteral("/newer");
        QVERIFY(LessonFixture::writeFile(newer, "another file"));
        QCOMPARE(
            ::rename(QFile::encodeName(newer).constData(), QFile::encodeName(first).constData()),
            0);
    }
    const QString before = PlantedFile::state(first);

    VideoWindow::releaseVideo(pane, {first, second});
    QCOMPARE(PlantedFile::state(first), firstRemoved ? QStringLiteral("nothing") : before);
    QVERIFY(!QFileInfo::exists(second));
    QCOMPARE(pane->currentPosition(), 0.0);
    QTest::qWait(2000);
    QCOMPARE(states.count(), 1); // never reached its end
}

QTEST_MAIN(TestVideoWindow)
#include "tst_videowindow.moc"
