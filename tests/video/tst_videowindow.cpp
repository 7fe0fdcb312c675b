#include "boxanswerer.h"
#include "copyfolder.h"
#include "copyhold.h"
#include "drillprobe.h"
#include "isolatedfolders.h"
#include "kaveluprocess.h"
#include "lectureplayer.h"
#include "lessonfixture.h"
#include "listenrepeatplayer.h"
#include "plantedfile.h"
#include "progresshook.h"
#include "stderrcapture.h"
#include "taskchooser.h"
#include "unnamedfiles.h"
#include "videobackend.h"
#include "videopane.h"
#include "videowindow.h"
#include "welcomeplayer.h"
#include "welcomewords.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <phonon/MediaObject>
#include <phonon/SeekSlider>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

// Each byte comes from bounded(256), so it lies in 0..255; random content means a copy matches its
// original only if it was copied, not by chance. A size of 0 gives an empty array.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// A file that cannot be opened reads as an empty array, so a comparison with non-empty expected
// bytes fails rather than aborting.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString freshPrefix()
{
    // With an effective uid of 1000 this gives "kavelu-1000-", the start of every fresh folder's
    // name.
    return QStringLiteral("kavelu-%1-").arg(::geteuid());
}

// The folder at path, as the program must make its own: a real folder of
// this user that nobody else may enter.
bool isPrivateFolder(const QString &path)
{
    // lstat rather than stat, so a symlink to a folder is not S_ISDIR and fails; the mode must be
    // exactly 0700, so 0750, 0701 or 0777 fail as well.
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

// The file that the process pid writes a copy to, in a copy folder of
// temp, seen through its descriptors, with the bytes written so far; empty
// while there is none.
QString copyBeingWritten(qint64 pid, const QString &temp, qint64 *written)
{
    // The entries of another process's fd folder are readable here because the child runs as the
    // same user.
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &fd :
         QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray link = QFile::encodeName(fds + QLatin1Char('/') + fd);
        char target[4096];
        // One byte is kept spare and readlink does not terminate the text, so only length bytes
        // are used; a deleted file's target ends in " (deleted)", which killedHalfWay relies on.
        const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
        struct stat info;
        // readlink gives the name, while stat follows the link to the open file for its type and
        // size; the copy folder's own descriptor, opened for flock, is skipped as it is no regular
        // file.
        if (length <= 0 || ::stat(link.constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        const QString path = QFile::decodeName(QByteArray(target, int(length)));
        // The file must lie one folder below temp: with temp "/t" and target
        // "/t/kavelu-1000/x-welcome.avi", the part after "/t/" is "kavelu-1000/x-welcome.avi",
        // which contains a slash.
        if (path.startsWith(temp + QStringLiteral("/kavelu-")) &&
            path.mid(temp.size() + 1).contains(QLatin1Char('/'))) {
            *written = info.st_size;
            return path;
        }
    }
    // Also empty once the process is gone, as its fd folder then lists nothing.
    return QString();
}

using FileId = QPair<quint64, quint64>;

// The device and inode of the file at path, after links (a descriptor's
// entry in /proc leads to the file that the descriptor has open).
FileId fileId(const QString &path)
{
    // {0, 0} when the path cannot be statted, which matches no open regular file.
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {0, 0};
    return {info.st_dev, info.st_ino};
}

// The regular files that this process has open, by their descriptors.
QSet<FileId> openFiles()
{
    // stat on a /proc/self/fd entry follows it to the open file, so files are told apart by device
    // and inode even if their names were since renamed or replaced.
    QSet<FileId> files;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat info;
        if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &info) == 0 &&
            S_ISREG(info.st_mode))
            files.insert({info.st_dev, info.st_ino});
    }
    return files;
}

// What the window's player plays: the bytes of the file it has open, as
// its source names it. Or what is wrong: a file of decoys open in this
// process, or the source's file open in none of its descriptors.
QByteArray played(QWidget *window, const QList<FileId> &decoys)
{
    // Decoys are checked first: if any is open, the player was led to a file the test planted,
    // whatever its source says.
    const QSet<FileId> open = openFiles();
    for (const FileId &decoy : decoys)
        if (open.contains(decoy))
            return "a decoy is open";
    const QString source = DrillProbe::media(window)->currentSource().url().toLocalFile();
    // The source's path must lead to a file this process has open; if the name now leads
    // elsewhere, the player is not playing what its source names.
    if (!open.contains(fileId(source)))
        return "the source is not open: " + QFile::encodeName(source);
    // The problems are returned as text in place of bytes, so a failed comparison with the
    // lesson's bytes prints the reason.
    return readAll(source);
}

// Waits until the pane of window has played a little since the call that
// started its spy.
bool playsAWhile(QWidget *window, QSignalSpy *states)
{
    // Polls every 20 ms, and qWait runs the event loop so that the spy can record signals
    // meanwhile.
    auto *pane = window->findChild<VideoPane *>();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < VideoBackend::playbackSlack) {
        // Both a Playing signal and a position past 0.2 s are needed; the spy has to be fresh or
        // cleared, or an old Playing would count.
        if (states->contains({int(VideoPane::Playing)}) && pane->currentPosition() > 0.2)
            return true;
        QTest::qWait(20);
    }
    // Gives up after VideoBackend::playbackSlack.
    return false;
}

// A Kavelu of the user that was stopped (SIGSTOP, as Ctrl+Z in its
// terminal does) while it held the names of the copy folder locked. Killed
// when the object goes, or when this process ends.
class StoppedKavelu
{
public:
    // The child locks the folder, tells the parent through a pipe, then stops itself; the parent
    // waits for the byte and then for the stop, so a stopped process holding the lock exists once
    // the constructor returns.
    explicit StoppedKavelu(const QString &folder)
    {
        const QByteArray path = QFile::encodeName(folder);
        int ready[2];
        // On failure pid stays -1 and stopped false, so isStopped reports it and end does nothing.
        if (::pipe(ready) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            // Only system calls here: the child of a process with threads.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Inherited descriptors share open file descriptions and thus the test's flock locks
            // and open files; closing all but the pipe's write end keeps the child from holding
            // any of them.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != ready[1])
                    ::close(fd);
            // The child's own open, so its lock is a separate one that conflicts with the
            // program's attempts to lock the folder.
            const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
            // _exit rather than exit, so the parent's atexit handlers and buffers are not run in
            // the child.
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                ::_exit(1);
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(1);
            ::raise(SIGSTOP);
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte;
        // The parent closed its write end, so if the child exits before writing, read returns 0
        // and locked is false instead of blocking.
        const bool locked = pid > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        int status = 0;
        // WUNTRACED makes waitpid report the stop; without it waitpid would wait for an exit that
        // never comes.
        stopped = locked && ::waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
    }
    ~StoppedKavelu() { end(); }
    StoppedKavelu(const StoppedKavelu &) = delete;
    StoppedKavelu &operator=(const StoppedKavelu &) = delete;

    bool isStopped() const { return stopped; }

    // SIGKILL also ends a stopped process; waitpid reaps it, and setting pid to -1 lets a test
    // call end early without the destructor killing again.
    void end()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
    bool stopped = false;
};

// Every write beyond limit bytes fails, also for root.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered, so the hard limit stays and the saved value can be restored
    // without privileges.
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of the signal
        // ending the test process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit is restored before the handler, so no write runs under the low limit with the
    // signal's default action.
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
    void copyInProgressIsNoLeftover_data();
    void copyInProgressIsNoLeftover();
    void copyFolderTaken_data();
    void copyFolderTaken();
    void takenFolderSharedByTwoWindows();
    void freshFolderLeftovers_data();
    void freshFolderLeftovers();
    void waitsForAnotherKavelu_data();
    void waitsForAnotherKavelu();
    void killedHalfWay_data();
    void killedHalfWay();
    void copyFolderSwapped_data();
    void copyFolderSwapped();
    void stoppedKaveluHoldsTheNames_data();
    void stoppedKaveluHoldsTheNames();
    void anyUmask_data();
    void anyUmask();
    void preparePane_data();
    void preparePane();
    void releaseVideo_data();
    void releaseVideo();

private:
    // The lessons of the three windows that copy videos: a lecture, the
    // listen-and-repeat videos and the welcome video, each of its own bytes.
    void makeLessons();
    // Opens a player window from the menu: "lecture", "listen and repeat",
    // "welcome video" or "welcome dictation".
    QWidget *openPlayer(const QString &window);
    // Puts at the name of the copy folder what somebody else may have put
    // there; a folder gets a file inside under a copy's name.
    void takeCopyFolder(const QString &kind, int mode, bool foreign);
    // Starts the real program on the lessons folder, opening the welcome
    // video; `named`: as on a file system without unnamed files.
    void startKavelu(QProcess *kavelu, const QString &lessons, bool named);
    // A fresh folder as a killed program leaves it behind: the real
    // program, the copy folder's name taken, is killed once its copy of the
    // welcome video is in place. Its path; empty when that did not happen.
    QString killedKavelusFolder();

    // Three generated clips made once for all tests; the QTemporaryDir removes them when the test
    // object goes.
    QTemporaryDir clips;
    std::unique_ptr<IsolatedFolders> folders;
    // Made only by makeLessons, so a test must call it before openPlayer.
    std::unique_ptr<TaskChooser> menu;
};

void TestVideoWindow::initTestCase()
{
    VideoBackend::useHeadless();
    QCoreApplication::setApplicationName(QStringLiteral("Kavelu"));
    // Otherwise closing the last player window would quit the application during a test.
    qApp->setQuitOnLastWindowClosed(false);
    QVERIFY(LessonFixture::makeVideo(clips.filePath("red.avi"), 3, QStringLiteral("red")));
    QVERIFY(LessonFixture::makeVideo(clips.filePath("green.avi"), 3, QStringLiteral("green")));
    // Long enough that no welcome video ends, and asks its question, while
    // a test looks at it.
    QVERIFY(LessonFixture::makeVideo(clips.filePath("long.avi"), 30, QStringLiteral("yellow")));
}

void TestVideoWindow::init()
{
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
}

// The windows close first, while the menu and folders they use still exist; the UnnamedFiles
// switches are global and are turned back off for the next test.
void TestVideoWindow::cleanup()
{
    DrillProbe::closeAll();
    UnnamedFiles::refuse(false);
    UnnamedFiles::refuseNaming(false);
    menu.reset();
    folders.reset();
}

void TestVideoWindow::makeLessons()
{
    const QString lessons = folders->lessons();
    QVERIFY(QDir().mkpath(lessons + "/1/danish"));
    // The lecture and the first listen-and-repeat video are copies of the red clip, the other two
    // of the green.
    QVERIFY(QFile::copy(clips.filePath("red.avi"), lessons + "/1/danish/lecture.dat"));
    QVERIFY(LessonFixture::makePicture(lessons + "/1/danish/0.png", "white"));
    QVERIFY(QDir().mkpath(lessons + "/repeat"));
    QVERIFY(QFile::copy(clips.filePath("red.avi"), lessons + "/repeat/vimo.dat"));
    QVERIFY(QFile::copy(clips.filePath("green.avi"), lessons + "/repeat/sanuvek.dat"));
    QVERIFY(QFile::copy(clips.filePath("green.avi"), lessons + "/welcome.dat"));
    QVERIFY(LessonFixture::writeFile(lessons + "/welcome.txt", "Aluu! Kalaallisut"));
    // The menu is built over this lessons folder, so openPlayer needs it.
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, lessons}}, nullptr);
}

QWidget *TestVideoWindow::openPlayer(const QString &window)
{
    // The lecture comes from the lesson folder given relative to the lessons, "./1/danish/".
    if (window == QLatin1String("lecture"))
        return menu->openWindow<LecturePlayer>(menu.get(), QStringLiteral("./1/danish/"),
                                               QStringLiteral("Lecture"));
    if (window == QLatin1String("listen and repeat"))
        return menu->openWindow<ListenRepeatPlayer>(menu.get());
    if (window == QLatin1String("welcome dictation"))
        return menu->openWindow<WelcomeWords>(menu.get());
    // Any other name, "welcome video" included, opens the WelcomePlayer.
    return menu->openWindow<WelcomePlayer>(menu.get());
}

void TestVideoWindow::takeCopyFolder(const QString &kind, int mode, bool foreign)
{
    const QByteArray place = QFile::encodeName(folders->copyFolder());
    // The mode goes to the link's target, a real folder "own" of the user, since a symlink's own
    // mode means nothing.
    if (kind == QLatin1String("link")) {
        const QString own = folders->temp() + QStringLiteral("/own");
        QVERIFY(QDir().mkdir(own));
        QCOMPARE(::chmod(QFile::encodeName(own).constData(), mode_t(mode)), 0);
        QVERIFY(QFile::link(own, folders->copyFolder()));
        return;
    }
    QVERIFY(PlantedFile::plant(folders->copyFolder(), kind, "not a video"));
    // Inside a planted folder, a file sits under the welcome video's copy name, so a test can
    // check it was neither played nor removed.
    if (kind == QLatin1String("folder")) {
        const QString decoy = VideoWindow::temporaryCopyPath(folders->lessons() + "/welcome.dat",
                                                             QStringLiteral("-welcome.avi"));
        QVERIFY(PlantedFile::plant(decoy, foreign ? "foreign file" : "own file", "not a video"));
    }
    // Mode and owner are set after planting, so a restrictive mode or foreign owner does not keep
    // the planting from writing; chown needs root, hence the callers' skips.
    QCOMPARE(::chmod(place.constData(), mode_t(mode)), 0);
    if (foreign)
        QCOMPARE(::chown(place.constData(), PlantedFile::otherUser, PlantedFile::otherUser), 0);
}

void TestVideoWindow::startKavelu(QProcess *kavelu, const QString &lessons, bool named)
{
    const QString config = folders->lessons() + "/config";
    KaveluProcess::knowLessons(config, lessons, "danish");
    KaveluProcess::trustCodec(config);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // offscreen lets the program run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("LD_PRELOAD", KAVELU_ANSWER_LIB);
    env.insert("KAVELU_OPEN", "showWelcomePlayer");
    if (named)
        env.insert("KAVELU_NO_UNNAMED_FILES", "1");
    kavelu->setProcessEnvironment(env);
    // The child's output goes straight to the test's, so its messages show in the test log.
    kavelu->setProcessChannelMode(QProcess::ForwardedChannels);
    kavelu->start(KAVELU_BINARY, QStringList());
}

QString TestVideoWindow::killedKavelusFolder()
{
    // With a file on the copy folder's name, the program has to copy into a fresh folder.
    takeCopyFolder(QStringLiteral("own file"), 0600, false);
    const QString lessons = KaveluProcess::linkDemoLessons(folders->lessons() + "/demo");
    QProcess kavelu;
    startKavelu(&kavelu, lessons, false);
    if (!kavelu.waitForStarted())
        return QString();
    QString copy;
    qint64 written = 0;
    QElapsedTimer clock;
    clock.start();
    // Polls the child's descriptors every millisecond for up to 60 s, until it has a file ending
    // "-welcome.avi" open in a folder under temp, or it ends.
    while (!copy.endsWith(QLatin1String("-welcome.avi")) && clock.elapsed() < 60000 &&
           kavelu.state() == QProcess::Running) {
        copy = copyBeingWritten(kavelu.processId(), folders->temp(), &written);
        ::usleep(1000);
    }
    ::kill(pid_t(kavelu.processId()), SIGKILL);
    kavelu.waitForFinished();
    // Only the folder is returned; the copy found may still have been partial when the program was
    // killed.
    return copy.endsWith(QLatin1String("-welcome.avi")) ? QFileInfo(copy).path() : QString();
}

void TestVideoWindow::frames()
{
    QCOMPARE(VideoWindow::playerFlags(),
             Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // CustomizeWindowHint with only the title hint gives a dialog window without close, minimise
    // or maximise buttons.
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
    // The path is hashed as given, so "./" and "//" change the name; the cleaned path would give
    // another digest.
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
    // The copy folder is "kavelu-<euid>" directly in the temporary folder, the digest and suffix
    // the file's name.
    QCOMPARE(VideoWindow::temporaryCopyPath(lessonVideo, suffix),
             folders->temp() + QStringLiteral("/kavelu-%1/").arg(::geteuid()) + name);
}

void TestVideoWindow::copiesByteForByte_data()
{
    QTest::addColumn<int>("size");
    // A file system without unnamed files: the copy is written under a name.
    QTest::addColumn<bool>("named");
    // A system without /proc: unnamed files, but none can be given a name.
    QTest::addColumn<bool>("unnameable");
    // Sizes around the 32768-byte block: none, a partial block, an exact block, and 98305 bytes,
    // which is three full blocks and a last block of one byte.
    QTest::newRow("empty video") << 0 << false << false;
    QTest::newRow("one byte") << 1 << false << false;
    QTest::newRow("exactly one block") << 32768 << false << false;
    QTest::newRow("three blocks and a byte") << 3 * 32768 + 1 << false << false;
    QTest::newRow("three blocks and a byte, no unnamed files") << 3 * 32768 + 1 << true << false;
    QTest::newRow("three blocks and a byte, unnamed files that cannot be named")
        << 3 * 32768 + 1 << false << true;
}

void TestVideoWindow::copiesByteForByte()
{
    QFETCH(int, size);
    QFETCH(bool, named);
    QFETCH(bool, unnameable);
    // The switches make the program write its copy under a name, or give it an unnamed file that
    // cannot then be named, so both fallback paths are copied as well.
    UnnamedFiles::refuse(named);
    UnnamedFiles::refuseNaming(unnameable);
    // A folder name beyond ASCII checks that the path is encoded correctly when the file is
    // opened.
    const QString video = folders->lessons() + QStringLiteral("/Forelæsning/lecture.dat");
    const QByteArray bytes = randomBytes(size);
    QVERIFY(LessonFixture::writeFile(video, bytes));

    QWidget window;
    QString tempFile;
    CopyHold hold;
    // A successful copy prints nothing to stderr.
    const QByteArray console = captureStderr([&] {
        QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-lecture.avi"),
                                            &tempFile, &hold));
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
    // Others may read the copy itself; the 0700 folder checked above is what keeps them out.
    QVERIFY(QFileInfo(tempFile).permissions() & QFileDevice::ReadOther);
}

void TestVideoWindow::failedWrite_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("tempFolderMissing");
    QTest::addColumn<qint64>("fileSizeLimit");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("unnameable");
    // Nothing can be created there: the first block fails, the copy is at 0.
    QTest::newRow("temporary folder missing")
        << 3 * 32768 + 1 << true << qint64(0) << QByteArray("Write failed at offsets 32768, 0\n")
        << false << false;
    QTest::newRow("temporary folder missing, empty video")
        << 0 << true << qint64(0) << QByteArray("Write failed at offsets 0, 0\n") << false << false;
    // The disk takes one block, then refuses.
    QTest::newRow("disk full after one block")
        << 3 * 32768 + 1 << false << qint64(32768)
        << QByteArray("Write failed at offsets 65536, 32768\n") << false << false;
    // The half copy has a name, and goes.
    QTest::newRow("disk full after one block, no unnamed files")
        << 3 * 32768 + 1 << false << qint64(32768)
        << QByteArray("Write failed at offsets 65536, 32768\n") << true << false;
    QTest::newRow("disk full after one block, unnamed files that cannot be named")
        << 3 * 32768 + 1 << false << qint64(32768)
        << QByteArray("Write failed at offsets 65536, 32768\n") << false << true;
}

void TestVideoWindow::failedWrite()
{
    QFETCH(int, size);
    QFETCH(bool, tempFolderMissing);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(QByteArray, line);
    QFETCH(bool, named);
    QFETCH(bool, unnameable);
    UnnamedFiles::refuse(named);
    UnnamedFiles::refuseNaming(unnameable);
    const QString video = folders->lessons() + QStringLiteral("/lecture.dat");
    QVERIFY(LessonFixture::writeFile(video, randomBytes(size)));
    // With the temporary folder gone, neither the copy folder nor a fresh one can be made.
    if (tempFolderMissing)
        QVERIFY(QDir(folders->temp()).removeRecursively());

    QWidget window;
    QString tempFile;
    CopyHold hold;
    bool staged = true;
    const QByteArray console = captureStderr([&] {
        // The limit lives only inside the captured call, so the checks below and the capture
        // itself write without it; 0 means no limit.
        std::unique_ptr<FileSizeLimit> limit;
        if (fileSizeLimit)
            limit = std::make_unique<FileSizeLimit>(fileSizeLimit);
        staged = VideoWindow::stageVideoFile(&window, video, QStringLiteral("-lecture.avi"),
                                             &tempFile, &hold);
    });
    QVERIFY(!staged);
    QCOMPARE(console, line);
    // tempFile may be empty or the intended name; either way no file may exist there.
    QVERIFY(!QFileInfo::exists(tempFile));
    QCOMPARE(folders->copies(), QStringList());
    QVERIFY(!tempFolderMissing || !QFileInfo::exists(folders->temp()));
    // Nor in the working folder instead.
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(video.toUtf8(), QCryptographicHash::Sha1).toHex());
    QVERIFY(!QDir::current().exists(name + QStringLiteral("-lecture.avi")));
    // The lesson file itself is left untouched by the failure.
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
    // The suffix after the copy's name marks a half copy in progress; unlocked, it is a killed
    // program's leftover.
    QTest::newRow("half copy of a killed program") << copy + ".k3j9x0qa"
                                                   << "own file" << 0 << true;
    QTest::newRow("copy that nobody plays any more") << copy << "own file" << 0 << true;
    // Only regular files of the user's own, named like a copy and locked by nobody, are removed; a
    // writer's LOCK_EX or a player's LOCK_SH keeps them.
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
    // Exactly 0700, so the program takes the folder as its own copy folder and not as taken.
    QVERIFY(QFile::setPermissions(folders->copyFolder(), QFileDevice::ReadOwner |
                                                             QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner));
    QVERIFY(PlantedFile::plant(planted, kind, randomBytes(50000)));
    const QString before = PlantedFile::state(planted);
    QFile held(planted);
    if (lock) {
        QVERIFY(held.open(QIODevice::ReadOnly));
        // The lock is held through this process's own open; flock locks belong to the open file
        // description, so the program's separate open sees another holder.
        QCOMPARE(::flock(held.handle(), lock | LOCK_NB), 0);
    }

    // Any copy of another video sweeps the folder.
    const QString video = folders->lessons() + QStringLiteral("/welcome.dat");
    QVERIFY(LessonFixture::writeFile(video, randomBytes(1000)));
    QWidget window;
    QString tempFile;
    CopyHold hold;
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-welcome.avi"), &tempFile,
                                        &hold));
    // "nothing" is the state of a path where no file remains.
    QCOMPARE(PlantedFile::state(planted), removed ? QStringLiteral("nothing") : before);
    QVERIFY(QFileInfo::exists(tempFile));
}

void TestVideoWindow::copyInProgressIsNoLeftover_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("unnameable");
    // What of the copy in progress is seen in the copy folder.
    QTest::addColumn<int>("seen");
    // An unnamed file does not appear in the folder while it is written, so a sweep cannot meet
    // it; written under a name, the half copy is seen and must be left alone.
    QTest::newRow("an unnamed file: nothing") << false << false << 0;
    QTest::newRow("no unnamed files: the half copy") << true << false << 1;
    QTest::newRow("unnamed files that cannot be named: the half copy") << false << true << 1;
}

void TestVideoWindow::copyInProgressIsNoLeftover()
{
    QFETCH(bool, named);
    QFETCH(bool, unnameable);
    QFETCH(int, seen);
    UnnamedFiles::refuse(named);
    UnnamedFiles::refuseNaming(unnameable);
    // Another window starts a copy while this one is being written, as
    // another Kavelu may.
    const QString video = folders->lessons() + QStringLiteral("/lecture.dat");
    const QString other = folders->lessons() + QStringLiteral("/welcome.dat");
    const QByteArray bytes = randomBytes(3 * 32768 + 1);
    QVERIFY(LessonFixture::writeFile(video, bytes));
    QVERIFY(LessonFixture::writeFile(other, randomBytes(1000)));
    QWidget window, otherWindow;
    QString tempFile, otherFile;
    CopyHold hold, otherHold;
    bool otherStaged = false;
    QStringList during;
    // Runs during the first copy: it records what the copy folder then holds and stages a second
    // video, whose sweep meets the first copy half written.
    ProgressHook meanwhile([&] {
        during = folders->copies();
        otherStaged = VideoWindow::stageVideoFile(
            &otherWindow, other, QStringLiteral("-welcome.avi"), &otherFile, &otherHold);
    });
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-lecture.avi"), &tempFile,
                                        &hold));
    QVERIFY(otherStaged);
    QCOMPARE(during.size(), seen);
    QCOMPARE(readAll(tempFile), bytes);
    // Both copies remain, the interrupted one complete.
    QCOMPARE(folders->copies().size(), 2);
}

void TestVideoWindow::copyFolderTaken_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("foreign");
    // Each window gets the same four kinds of taken name: foreign folder, symlink, plain file and
    // world-open folder.
    for (const char *window : {"lecture", "listen and repeat", "welcome video"}) {
        QTest::addRow("%s: another user's folder", window) << window << "folder" << 0700 << true;
        QTest::addRow("%s: a link to a folder of the user's", window)
            << window << "link" << 0700 << false;
        QTest::addRow("%s: a file", window) << window << "own file" << 0600 << false;
        QTest::addRow("%s: a folder open to all", window) << window << "folder" << 0777 << false;
    }
    // The group and others bits alone also count as taken, since only an own folder with exactly
    // 0700 is used.
    QTest::newRow("lecture: a folder open to the group") << "lecture"
                                                         << "folder" << 0750 << false;
    QTest::newRow("lecture: a folder open to others") << "lecture"
                                                      << "folder" << 0701 << false;
}

void TestVideoWindow::copyFolderTaken()
{
    QFETCH(QString, window);
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(bool, foreign);
    if (foreign)
        SKIP_UNLESS_ROOT();
    makeLessons();
    takeCopyFolder(kind, mode, foreign);
    // Snapshots of everything there before, so the end of the test can show the program left it
    // all as it was.
    const QStringList others = folders->tempEntries();
    const QString taken = PlantedFile::state(folders->copyFolder());
    // Inside a planted folder this decoy exists; for other kinds its state records that nothing is
    // there.
    const QString decoy =
        VideoWindow::temporaryCopyPath(folders->lessons() + "/welcome.dat", "-welcome.avi");
    const QString decoyBefore = PlantedFile::state(decoy);

    // BoxAnswerer records the message boxes that pop up; a taken name must not lead to any.
    BoxAnswerer boxes;
    QWidget *player = nullptr;
    const QByteArray console = captureStderr([&] { player = openPlayer(window); });
    QVERIFY(player);
    QCOMPARE(console, QByteArray());
    QVERIFY(boxes.seen.isEmpty());
    // The lesson's own bytes, from a fresh folder of the user's own.
    const QString video = window == QLatin1String("lecture")         ? "/1/danish/lecture.dat"
                          : window == QLatin1String("welcome video") ? "/welcome.dat"
                                                                     : "/repeat/vimo.dat";
    // The path of the copy the player plays, which must hold the lesson's bytes.
    const QString played = DrillProbe::soundFile(player);
    QCOMPARE(readAll(played), readAll(folders->lessons() + video));
    const QString fresh = QFileInfo(played).path();
    QVERIFY2(QFileInfo(fresh).fileName().startsWith(freshPrefix()), qPrintable(played));
    QVERIFY(isPrivateFolder(fresh));
    // Locked while it is used: no other Kavelu takes it for a leftover.
    const int lock = ::open(QFile::encodeName(fresh).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(lock >= 0);
    // The non-blocking exclusive lock fails because the program holds the fresh folder locked
    // while using it.
    QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), -1);
    ::close(lock);
    QTRY_COMPARE_WITH_TIMEOUT(DrillProbe::media(player)->state(), Phonon::PlayingState,
                              VideoBackend::playbackSlack);
    if (window == QLatin1String("listen and repeat")) {
        // The second video of listen and repeat goes into the same fresh folder, not a second one.
        DrillProbe::button(player, QStringLiteral("Se Sanuvek igen"))->click();
        QCOMPARE(QFileInfo(DrillProbe::soundFile(player)).path(), fresh);
        QCOMPARE(readAll(DrillProbe::soundFile(player)),
                 readAll(folders->lessons() + "/repeat/sanuvek.dat"));
    }

    QVERIFY(player->close());
    // Nothing of the program's stays; what was there is as it was.
    QCOMPARE(folders->tempEntries(), others);
    QCOMPARE(PlantedFile::state(folders->copyFolder()), taken);
    QCOMPARE(PlantedFile::state(decoy), decoyBefore);
}

void TestVideoWindow::takenFolderSharedByTwoWindows()
{
    makeLessons();
    // A plain file on the name forces a fresh folder for the first window; the second must reuse
    // that folder and copy.
    takeCopyFolder(QStringLiteral("own file"), 0600, false);
    QWidget *first = openPlayer(QStringLiteral("lecture"));
    QWidget *second = openPlayer(QStringLiteral("lecture"));
    QVERIFY(first && second);
    const QString copy = DrillProbe::soundFile(first);
    QCOMPARE(DrillProbe::soundFile(second), copy);
    // One copy only in that folder, shared by both windows.
    QCOMPARE(QDir(QFileInfo(copy).path()).entryList(QDir::Files), {QFileInfo(copy).fileName()});

    // The copy and its folder stay while one window plays it.
    QVERIFY(first->close());
    QCOMPARE(readAll(copy), readAll(folders->lessons() + "/1/danish/lecture.dat"));
    QVERIFY(second->close());
    // After the second close only the planted file's name is left in the temporary folder.
    QCOMPARE(folders->tempEntries(), QStringList{QFileInfo(folders->copyFolder()).fileName()});
}

void TestVideoWindow::freshFolderLeftovers_data()
{
    QTest::addColumn<QString>("kind");
    // Locked as a running Kavelu keeps its fresh folder.
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("removed");
    // An unlocked folder left by a killed program is swept; while locked, it belongs to a running
    // program and stays.
    QTest::newRow("a killed program's folder") << "own folder" << false << true;
    QTest::newRow("a running program's folder") << "own folder" << true << false;
    // What another account may have put in place of a killed program's
    // folder: it is not the program's to clean.
    QTest::newRow("another user's folder") << "foreign folder" << false << false;
    QTest::newRow("a folder open to all") << "open folder" << false << false;
    QTest::newRow("a link to a folder of the user's") << "link" << false << false;
    // Named like a fresh folder, but no Kavelu made it: the temporary
    // folder is never searched for such names.
    QTest::newRow("a folder of the user's that no Kavelu made") << "unmade" << false << false;
}

void TestVideoWindow::freshFolderLeftovers()
{
    QFETCH(QString, kind);
    QFETCH(bool, locked);
    QFETCH(bool, removed);
    if (kind == QLatin1String("foreign folder"))
        SKIP_UNLESS_ROOT();
    QString planted;
    const QString copyName = QStringLiteral("0123456789abcdef0123456789abcdef01234567-lecture.avi");
    if (kind == QLatin1String("unmade")) {
        // A fresh folder's name with a "-lecture.avi" copy inside, made by hand; the program must
        // leave it alone.
        planted = folders->temp() + '/' + freshPrefix() + "k3J9x0";
        QVERIFY(PlantedFile::plant(planted + '/' + copyName, "own file", randomBytes(5000)));
        QCOMPARE(::chmod(QFile::encodeName(planted).constData(), 0700), 0);
    } else {
        // A real fresh folder, left by the program killed once its welcome copy was in place.
        planted = killedKavelusFolder();
        QVERIFY(!planted.isEmpty());
    }
    // The killed program's folder moves to "own", and something else takes its name: a link to it,
    // a world-open folder, or a 0700 folder owned by another user, each with a copy inside.
    if (kind == QLatin1String("foreign folder") || kind == QLatin1String("open folder") ||
        kind == QLatin1String("link")) {
        const QString own = folders->temp() + QStringLiteral("/own");
        QCOMPARE(
            ::rename(QFile::encodeName(planted).constData(), QFile::encodeName(own).constData()),
            0);
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(own, planted));
        } else {
            const bool foreign = kind == QLatin1String("foreign folder");
            QVERIFY(PlantedFile::plant(planted + '/' + copyName,
                                       foreign ? "foreign file" : "own file", randomBytes(5000)));
            const QByteArray name = QFile::encodeName(planted);
            QCOMPARE(::chmod(name.constData(), foreign ? 0700 : 0777), 0);
            if (foreign)
                QCOMPARE(::chown(name.constData(), PlantedFile::otherUser, PlantedFile::otherUser),
                         0);
        }
    }
    QFile lock(planted);
    if (locked) {
        const int fd = ::open(QFile::encodeName(planted).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(fd >= 0);
        // QFile takes over the descriptor and closes it when lock goes out of scope, so the lock
        // lasts to the end of the test.
        QVERIFY(lock.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    const QString before = PlantedFile::state(planted);
    // The planted state must name a copy; otherwise comparing it with "nothing" would prove
    // nothing.
    QVERIFY2(before.contains(QLatin1String("-welcome.avi")) ||
                 before.contains(QLatin1String("-lecture.avi")),
             qPrintable(before));

    // Any copy sweeps them.
    const QString video = folders->lessons() + QStringLiteral("/welcome.dat");
    QVERIFY(LessonFixture::writeFile(video, randomBytes(1000)));
    QWidget window;
    QString tempFile;
    CopyHold hold;
    // Staging any copy triggers the sweep of fresh folders.
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-welcome.avi"), &tempFile,
                                        &hold));
    QCOMPARE(PlantedFile::state(planted), removed ? QStringLiteral("nothing") : before);
}

void TestVideoWindow::waitsForAnotherKavelu_data()
{
    QTest::addColumn<bool>("letGo");
    QTest::newRow("a copy") << false;
    QTest::newRow("letting go of a copy") << true;
}

void TestVideoWindow::waitsForAnotherKavelu()
{
    QFETCH(bool, letGo);
    const QString video = folders->lessons() + QStringLiteral("/lecture.dat");
    QVERIFY(LessonFixture::writeFile(video, randomBytes(1000)));
    QWidget window;
    QString tempFile;
    CopyHold hold;
    // In the letting-go case the copy is staged before the folder is locked, so only the release
    // has to wait.
    if (letGo)
        QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-lecture.avi"),
                                            &tempFile, &hold));
    QVERIFY(QDir().mkpath(folders->copyFolder()));
    // An existing 0700 folder of the user's own is the normal copy folder; when letting go,
    // staging has already made it.
    QVERIFY(QFile::setPermissions(folders->copyFolder(), QFileDevice::ReadOwner |
                                                             QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner));

    // Another Kavelu has the folder's names locked for half a second.
    const int folder =
        ::open(QFile::encodeName(folders->copyFolder()).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(folder >= 0);
    QCOMPARE(::flock(folder, LOCK_EX | LOCK_NB), 0);
    // The thread unlocks the same descriptor after 500 ms; until then staging or releasing must
    // wait.
    std::thread other([folder] {
        ::usleep(500000);
        ::flock(folder, LOCK_UN);
    });
    QElapsedTimer clock;
    clock.start();
    bool staged = true;
    if (letGo)
        hold.release();
    else
        staged = VideoWindow::stageVideoFile(&window, video, QStringLiteral("-lecture.avi"),
                                             &tempFile, &hold);
    const qint64 waited = clock.elapsed();
    other.join();
    ::close(folder);
    QVERIFY(staged);
    // 450 ms leaves a margin below the thread's 500 ms sleep for timer granularity.
    QVERIFY2(waited >= 450, qPrintable(QString::number(waited)));
    // After a release the copy is gone; after staging it is the one copy left.
    QCOMPARE(folders->copies(),
             letGo ? QStringList() : QStringList{QFileInfo(tempFile).fileName()});
}

void TestVideoWindow::killedHalfWay_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("taken");
    QTest::newRow("an unnamed file") << false << false;
    QTest::newRow("no unnamed files: a half copy with a name") << true << false;
    QTest::newRow("in a fresh folder, the copy folder's name taken") << false << true;
}

void TestVideoWindow::killedHalfWay()
{
    QFETCH(bool, named);
    QFETCH(bool, taken);
    if (taken)
        takeCopyFolder(QStringLiteral("own file"), 0600, false);
    const QStringList others = folders->tempEntries();
    // The real program on the demo lessons, with a welcome video of 4 GiB:
    // sparse, so that its reading takes no time and its copy seconds.
    const QString lessons =
        KaveluProcess::linkDemoLessons(folders->lessons() + "/demo", {"welcome.dat"});
    // 4 GiB, made by resize with no data written, so the file takes little disk space and reads
    // fast; copying it takes seconds.
    const qint64 size = qint64(4) << 30;
    QFile welcome(lessons + "/welcome.dat");
    QVERIFY(welcome.open(QIODevice::WriteOnly) && welcome.resize(size));
    welcome.close();
    QProcess kavelu;
    startKavelu(&kavelu, lessons, named);
    QVERIFY(kavelu.waitForStarted());

    // Killed once a few blocks of the copy are written.
    QString copy;
    qint64 written = 0;
    QElapsedTimer clock;
    clock.start();
    // Polls until at least 1 MiB (1 << 20 bytes) of the copy is written, the process ends, or 60 s
    // pass.
    while (written < (1 << 20) && clock.elapsed() < 60000 && kavelu.state() == QProcess::Running) {
        copy = copyBeingWritten(kavelu.processId(), folders->temp(), &written);
        if (written < (1 << 20))
            ::usleep(1000);
    }
    ::kill(pid_t(kavelu.processId()), SIGKILL);
    QVERIFY(kavelu.waitForFinished());
    // Killed part way: at least 1 MiB and less than the whole 4 GiB written.
    QVERIFY2(written >= (1 << 20) && written < size, qPrintable(QString::number(written)));
    const QString folder = QFileInfo(copy).path();
    // Only with the copy folder's name taken is the copy in a fresh folder.
    QCOMPARE(QFileInfo(folder).fileName().startsWith(freshPrefix()), taken);

    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (named) {
        QCOMPARE(left, QStringList{QFileInfo(copy).fileName()});
    } else {
        // Nothing of the half copy can be seen.
        QCOMPARE(left, QStringList());
        // The kernel shows an unlinked open file's target with " (deleted)", so the half copy had
        // no name.
        QVERIFY(copy.endsWith(QLatin1String(" (deleted)")));
    }

    // The next copy takes away what is left.
    const QString video = folders->lessons() + QStringLiteral("/clip.dat");
    QVERIFY(LessonFixture::writeFile(video, randomBytes(1000)));
    QWidget window;
    QString tempFile;
    CopyHold hold;
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-lecture.avi"), &tempFile,
                                        &hold));
    // Released so that the later checks see the sweep's result without this copy.
    hold.release();
    // With the name taken, the killed program's fresh folder is removed, restoring the earlier
    // entries; otherwise the copy folder remains, now empty.
    QCOMPARE(folders->tempEntries(),
             taken ? others : QStringList{QFileInfo(folders->copyFolder()).fileName()});
    QCOMPARE(folders->copies(), QStringList());
}

void TestVideoWindow::copyFolderSwapped_data()
{
    QTest::addColumn<QString>("window");
    // Where the copies are: "own folder", kavelu-<uid> in the test's own
    // temporary folder; "fresh folder", that name being taken; or
    // kavelu-<uid> in a temporary folder of another user, who may rename
    // what is in it: one open to all (0777), or his own sticky one (1777).
    QTest::addColumn<QString>("place");
    // Every window that plays a copy; and the two that play it in ways of
    // their own, a second window and a replay, wherever the copies are.
    for (const char *window :
         {"lecture", "listen and repeat", "welcome video", "welcome dictation"})
        QTest::addRow("%s, own folder", window) << window << "own folder";
    for (const char *window : {"lecture", "listen and repeat"})
        for (const char *place : {"fresh folder", "open to all", "his sticky folder"})
            QTest::addRow("%s, %s", window, place) << window << place;
}

void TestVideoWindow::copyFolderSwapped()
{
    QFETCH(QString, window);
    QFETCH(QString, place);
    const bool foreign =
        place == QLatin1String("open to all") || place == QLatin1String("his sticky folder");
    if (foreign)
        SKIP_UNLESS_ROOT();
    makeLessons();
    const bool welcome = window.startsWith(QLatin1String("welcome"));
    // The 30-second clip keeps a welcome video from ending during the test.
    if (welcome) {
        QVERIFY(QFile::remove(folders->lessons() + "/welcome.dat"));
        QVERIFY(QFile::copy(clips.filePath("long.avi"), folders->lessons() + "/welcome.dat"));
    }
    if (place == QLatin1String("fresh folder"))
        takeCopyFolder(QStringLiteral("own file"), 0600, false);
    QString temp = folders->temp();
    if (foreign) {
        temp += QStringLiteral("/shared");
        QVERIFY(QDir().mkdir(temp));
        const QByteArray name = QFile::encodeName(temp);
        QCOMPARE(::chown(name.constData(), PlantedFile::otherUser, PlantedFile::otherUser), 0);
        QCOMPARE(::chmod(name.constData(), place == QLatin1String("open to all") ? 0777 : 01777),
                 0);
        // TMPDIR now names the shared folder, so copies are made under it.
        qputenv("TMPDIR", name);
    }
    const QString video = window == QLatin1String("lecture") ? "/1/danish/lecture.dat"
                          : welcome                          ? "/welcome.dat"
                                                             : "/repeat/vimo.dat";

    QWidget *first = openPlayer(window);
    QVERIFY(first);
    QSignalSpy firstStates(first->findChild<VideoPane *>(), SIGNAL(PlayStateChange(int)));
    // The copy is in place and playing before the swap.
    QVERIFY(playsAWhile(first, &firstStates));
    const QString copies = QFileInfo(DrillProbe::soundFile(first)).path();
    // The copies' folder sits directly in the chosen temporary folder.
    QCOMPARE(QFileInfo(copies).path(), temp);
    const QStringList names = QDir(copies).entryList(QDir::Files);
    QCOMPARE(names.size(), window == QLatin1String("listen and repeat") ? 2 : 1);

    // The other account renames the copies' folder away and puts one of
    // its own in its place: under each copy's name another video, as large
    // and as old as the copy, and a file named like a copy left behind.
    const QString moved = temp + QStringLiteral("/moved");
    // Renamed while the window plays; the window still has its copies open and holds them under
    // their new path.
    QCOMPARE(::rename(QFile::encodeName(copies).constData(), QFile::encodeName(moved).constData()),
             0);
    QVERIFY(QDir().mkdir(copies));
    const QString kind = foreign ? QStringLiteral("foreign file") : QStringLiteral("own file");
    QList<FileId> decoys;
    QStringList planted{copies};
    for (const QString &name : names) {
        const QString copy = moved + '/' + name;
        QByteArray other =
            readAll(clips.filePath(name.endsWith("-sanuvek.avi") ? "red.avi" : "green.avi"));
        // Truncated or padded with zero bytes to the copy's exact size, so size alone cannot tell
        // the decoy from the copy.
        other = other.leftJustified(int(QFileInfo(copy).size()), '\0', true);
        QVERIFY(PlantedFile::plant(copies + '/' + name, kind, other, copy));
        // The decoys' file identities are recorded so played can notice if any of them gets
        // opened.
        decoys.append(fileId(copies + '/' + name));
        planted.append(copies + '/' + name);
    }
    // A file named like another video's copy, which the sweep must not remove from a folder that
    // is not the program's.
    planted.append(copies + "/0123456789abcdef0123456789abcdef01234567-welcome.avi");
    QVERIFY(PlantedFile::plant(planted.last(), kind, "not a video"));
    const QByteArray swapped = QFile::encodeName(copies);
    QCOMPARE(::chmod(swapped.constData(), 0700), 0);
    if (foreign)
        QCOMPARE(::chown(swapped.constData(), PlantedFile::otherUser, PlantedFile::otherUser), 0);
    QStringList before;
    for (const QString &path : planted)
        before.append(PlantedFile::state(path));

    // Each window plays the lesson's bytes: the copies it holds, where they
    // are now, and a second window the same.
    if (window == QLatin1String("listen and repeat")) {
        const QStringList buttons{"Se Sanuvek igen", "Se Vimo igen"};
        for (const QString &button : buttons) {
            // Cleared so that playsAWhile waits for the Playing of this replay, not an earlier
            // one.
            firstStates.clear();
            DrillProbe::button(first, button)->click();
            QVERIFY2(playsAWhile(first, &firstStates), qPrintable(button));
            QCOMPARE(
                played(first, decoys),
                readAll(folders->lessons() +
                        (button.contains("Vimo") ? "/repeat/vimo.dat" : "/repeat/sanuvek.dat")));
        }
    } else {
        BoxAnswerer boxes;
        // A second window of the same video must not pick up the decoy under the copy's name.
        QWidget *second = openPlayer(window);
        QVERIFY(second);
        QVERIFY(boxes.seen.isEmpty());
        QSignalSpy secondStates(second->findChild<VideoPane *>(), SIGNAL(PlayStateChange(int)));
        QVERIFY(playsAWhile(second, &secondStates));
        QCOMPARE(played(second, decoys), readAll(folders->lessons() + video));
    }

    // The copies go with the windows, from where they are; what the other
    // account put in place stays as it was.
    DrillProbe::closeAll();
    // Closing removes the copies from where they are now, leaving the moved folder empty.
    QCOMPARE(QDir(moved).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QStringList after;
    for (const QString &path : planted)
        after.append(PlantedFile::state(path));
    // Everything the other account put in place is unchanged.
    QCOMPARE(after, before);
}

void TestVideoWindow::stoppedKaveluHoldsTheNames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("closing");
    QTest::newRow("opening a lecture") << "lecture" << false;
    QTest::newRow("opening listen and repeat, two copies") << "listen and repeat" << false;
    QTest::newRow("closing a lecture") << "lecture" << true;
}

void TestVideoWindow::stoppedKaveluHoldsTheNames()
{
    QFETCH(QString, window);
    QFETCH(bool, closing);
    makeLessons();
    QVERIFY(QDir().mkpath(folders->copyFolder()));
    QVERIFY(QFile::setPermissions(folders->copyFolder(), QFileDevice::ReadOwner |
                                                             QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner));
    // What the same step takes with nobody on the names: the stopped
    // Kavelu may cost it the wait for the lock, and no more.
    QElapsedTimer clock;
    clock.start();
    QWidget *player = openPlayer(window);
    QVERIFY(player);
    // restart returns the time opening took and starts the clock again for the close.
    qint64 usual = clock.restart();
    QVERIFY(player->close());
    if (closing)
        usual = clock.elapsed();
    // For the closing row a new window is opened, so there is a copy to remove under the stopped
    // process's lock.
    player = closing ? openPlayer(window) : nullptr;
    QVERIFY(!closing || player);
    const QStringList copies = folders->copies();
    // The stopped child holds the copy folder's lock until the test ends it.
    StoppedKavelu other(folders->copyFolder());
    QVERIFY(other.isStopped());

    BoxAnswerer boxes;
    clock.start();
    const QByteArray console = captureStderr([&] {
        if (closing)
            QVERIFY(player->close());
        else
            player = openPlayer(window);
    });
    const qint64 took = clock.elapsed();
    QCOMPARE(console, QByteArray());
    QVERIFY(boxes.seen.isEmpty());
    // The program may wait once for the lock, CopyFolder::lockWaitMs, then has to go on; 2000 ms
    // more covers the variation in timing.
    QVERIFY2(
        took < usual + CopyFolder::lockWaitMs + 2000,
        qPrintable(QStringLiteral("%1 ms, %2 ms without the stopped Kavelu").arg(took).arg(usual)));

    if (closing) {
        // The copy that could not be removed is a leftover for a later copy.
        QCOMPARE(folders->copies(), copies);
        // With the lock freed, the next staging sweeps the leftover and only the new copy remains.
        other.end();
        const QString video = folders->lessons() + QStringLiteral("/clip.dat");
        QVERIFY(LessonFixture::writeFile(video, randomBytes(1000)));
        QWidget later;
        QString tempFile;
        CopyHold hold;
        QVERIFY(VideoWindow::stageVideoFile(&later, video, QStringLiteral("-lecture.avi"),
                                            &tempFile, &hold));
        QCOMPARE(folders->copies(), QStringList{QFileInfo(tempFile).fileName()});
        return;
    }
    // The window goes on with a fresh folder of its own, all of its copies
    // there, and leaves the stopped one's folder alone.
    QVERIFY(player);
    const QString fresh = QFileInfo(DrillProbe::soundFile(player)).path();
    QVERIFY2(QFileInfo(fresh).fileName().startsWith(freshPrefix()), qPrintable(fresh));
    QCOMPARE(QDir(fresh).entryList(QDir::Files).size(),
             window == QLatin1String("listen and repeat") ? 2 : 1);
    // The copy folder under the stopped process's lock gets no copy.
    QCOMPARE(folders->copies(), QStringList());
    QSignalSpy states(player->findChild<VideoPane *>(), SIGNAL(PlayStateChange(int)));
    QVERIFY(playsAWhile(player, &states));
    const QString video =
        window == QLatin1String("lecture") ? "/1/danish/lecture.dat" : "/repeat/vimo.dat";
    QCOMPARE(played(player, {}), readAll(folders->lessons() + video));
}

void TestVideoWindow::anyUmask_data()
{
    QTest::addColumn<int>("mask");
    // The copy folder: "missing", "made before" (by an earlier Kavelu with
    // an ordinary umask) or "taken" (its name, by a file).
    QTest::addColumn<QString>("folder");
    // 0400 takes the owner's read bit, 0200 the write bit, 0100 the execute bit; 0777 takes
    // everything.
    QTest::newRow("umask 0400") << 0400 << "missing";
    QTest::newRow("umask 0400, the copy folder made before") << 0400 << "made before";
    QTest::newRow("umask 0400, the copy folder's name taken") << 0400 << "taken";
    QTest::newRow("umask 0200") << 0200 << "missing";
    QTest::newRow("umask 0100, the copy folder's name taken") << 0100 << "taken";
    QTest::newRow("umask 0777, the copy folder's name taken") << 0777 << "taken";
}

void TestVideoWindow::anyUmask()
{
    QFETCH(int, mask);
    QFETCH(QString, folder);
    makeLessons();
    if (folder == QLatin1String("taken"))
        takeCopyFolder(QStringLiteral("own file"), 0600, false);
    if (folder == QLatin1String("made before")) {
        QVERIFY(QDir().mkdir(folders->copyFolder()));
        QVERIFY(QFile::setPermissions(folders->copyFolder(), QFileDevice::ReadOwner |
                                                                 QFileDevice::WriteOwner |
                                                                 QFileDevice::ExeOwner));
    }
    const QStringList others = folders->tempEntries();
    const QString lecture = folders->lessons() + QStringLiteral("/1/danish/lecture.dat");
    // Only a umask that takes the owner's reading leaves no folder to copy
    // to; and not for root, whom modes stop nothing.
    const bool opens =
        (mask & 0400) == 0 || folder == QLatin1String("made before") || ::geteuid() == 0;

    BoxAnswerer boxes;
    QWidget *player = nullptr;
    // The umask applies only while the window opens and is restored before any check writes files.
    const mode_t saved = ::umask(mode_t(mask));
    const QByteArray console = captureStderr([&] { player = openPlayer("lecture"); });
    ::umask(saved);
    QVERIFY(boxes.seen.isEmpty());
    if (!opens) {
        QVERIFY(!player);
        // The first block is read, up to 32768 bytes of the lecture, and nothing is written.
        QCOMPARE(console, "Write failed at offsets " +
                              QByteArray::number(qMin<qint64>(QFileInfo(lecture).size(), 32768)) +
                              ", 0\n");
        // Nothing made in vain is left.
        QCOMPARE(folders->tempEntries(), others);
        return;
    }
    QVERIFY(player);
    QCOMPARE(console, QByteArray());
    const QString copy = DrillProbe::soundFile(player);
    // Whatever the umask, the copy's folder ends up exactly 0700 and the user's own.
    QVERIFY(isPrivateFolder(QFileInfo(copy).path()));
    QSignalSpy states(player->findChild<VideoPane *>(), SIGNAL(PlayStateChange(int)));
    QVERIFY(playsAWhile(player, &states));
    QCOMPARE(played(player, {}), readAll(lecture));
    QVERIFY(player->close());
    QStringList left = others;
    // A folder the program made stays behind after closing; a fresh one made because the name was
    // taken does not.
    if (folder == QLatin1String("missing"))
        left.append(QFileInfo(folders->copyFolder()).fileName());
    QCOMPARE(folders->tempEntries(), left);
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
    // 400 by 225 is a 16:9 minimum.
    QCOMPARE(pane->minimumSize(), QSize(400, 225));
    QCOMPARE(pane->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(pane->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(pane->contentsMargins(), QMargins());
    QVERIFY(pane->isEnabled());
    // A pane without its context menu prevents it outright, rather than passing it on.
    QCOMPARE(pane->contextMenuPolicy(), policy);
    window.show();
    // Only checked once the window is shown, when visibility means something.
    QCOMPARE(pane->findChild<Phonon::SeekSlider *>()->isVisible(), controlsShown);

    QSignalSpy states(pane, SIGNAL(PlayStateChange(int)));
    pane->play();
    // Prepared with the file, the pane can play at once and emits Playing.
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
    CopyHold firstHold, secondHold;
    // The same video staged twice under different suffixes gives two copies, and the pane plays
    // only the first.
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-vimo.avi"), &first,
                                        &firstHold));
    QVERIFY(VideoWindow::stageVideoFile(&window, video, QStringLiteral("-sanuvek.avi"), &second,
                                        &secondHold));
    QCOMPARE(folders->copies().size(), 2);
    VideoWindow::preparePane(pane, QStringLiteral("full"), first);
    QSignalSpy states(pane, SIGNAL(PlayStateChange(int)));
    pane->play();
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.2, VideoBackend::playbackSlack);

    QFile other(first);
    if (meanwhile == QLatin1String("held")) {
        QVERIFY(other.open(QIODevice::ReadOnly));
        // A shared lock through this process's own open, as a player in another process would hold
        // it.
        QCOMPARE(::flock(other.handle(), LOCK_SH | LOCK_NB), 0);
    } else if (meanwhile == QLatin1String("replaced")) {
        const QString newer = folders->lessons() + QStringLiteral("/newer");
        QVERIFY(LessonFixture::writeFile(newer, "another file"));
        // The copy's name now leads to another file, which must not be removed.
        QCOMPARE(
            ::rename(QFile::encodeName(newer).constData(), QFile::encodeName(first).constData()),
            0);
    }
    const QString before = PlantedFile::state(first);

    VideoWindow::releaseVideo(pane, {&firstHold, &secondHold});
    QCOMPARE(PlantedFile::state(first), firstRemoved ? QStringLiteral("nothing") : before);
    // The second copy, held by nobody else, is removed in every row.
    QVERIFY(!QFileInfo::exists(second));
    QCOMPARE(pane->currentPosition(), 0.0);
    // The 2 s clip would have ended by now had releaseVideo not stopped the pane.
    QTest::qWait(2000);
    QCOMPARE(states.count(), 1); // never reached its end
}

QTEST_MAIN(TestVideoWindow)
#include "tst_videowindow.moc"
