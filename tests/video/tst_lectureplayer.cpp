/*
 * Checks the lecture window end to end. Each test gets fresh lesson and temporary folders and a
 * menu built on them, and cleanup deletes any windows left open. The tests cover refusal boxes for
 * missing data, the temporary copy of lecture.dat that the window plays (its sharing, its removal,
 * and what happens when objects are planted under its name before or during the copy), slide
 * choice by second, the window's frame, opening from the menu in both languages, and one run of
 * the real program on a private X server whose pictures are measured.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "isolatedfolders.h"
#include "kaveluprocess.h"
#include "lectureplayer.h"
#include "lessonfixture.h"
#include "plantedfile.h"
#include "progresshook.h"
#include "scalinggraphicsview.h"
#include "stderrcapture.h"
#include "taskchooser.h"
#include "videobackend.h"
#include "videopane.h"
#include "videowindow.h"
#include "xserver.h"

#include <QGraphicsPixmapItem>
#include <QGridLayout>
#include <QTranslator>
#include <QtTest>

#include <phonon/MediaObject>
#include <phonon/SeekSlider>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Slide i of a lecture made by makeLecture gets colour i, so a test can tell which slide is shown
// by the pixel colour alone. This allows at most six slides.
const char *const palette[] = {"#c00000", "#00a000", "#0000c0", "#c0c000", "#00c0c0", "#c000c0"};

QList<LecturePlayer *> lecturePlayers()
{
    QList<LecturePlayer *> players;
    // Lecture windows are top-level widgets, so this finds every one still alive, visible or not.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *player = qobject_cast<LecturePlayer *>(widget))
            players.append(player);
    return players;
}

// The colour in the middle of the slide as the student sees it.
QColor shownSlide(LecturePlayer *player)
{
    // The viewport is grabbed as painted, and its centre pixel is taken as the slide's colour.
    auto *view = player->findChild<ScalingGraphicsView *>();
    const QImage seen = view->viewport()->grab().toImage();
    return seen.pixelColor(seen.width() / 2, seen.height() / 2);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How a picture of one colour lies in a shot of the video pane: the share of
// the pane's width and of its height that it spans, the share of its
// rectangle in its colour, and the share of the pane around it that is the
// black background.
struct Coverage {
    // Defaults describe a shot in which no pixel of the colour was found: zero spans, and all
    // black around.
    double width = 0, height = 0, filled = 0, blackAround = 1;
    QString describe() const
    {
        return QStringLiteral("the picture spans %1% of the width and %2% of the height, "
                              "%3% of it in its colour, %4% black around it")
            .arg(qRound(width * 100))
            .arg(qRound(height * 100))
            .arg(qRound(filled * 100))
            .arg(qRound(blackAround * 100));
    }
};

// The first pass takes the bounding rectangle of all pixels near the colour. The second pass
// counts coloured pixels inside that rectangle and black pixels outside it.
Coverage coverageOf(const QImage &shot, const QColor &colour)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    auto isColour = [&](QRgb p) {
        // Each channel may differ by up to 48 from the target, so nearby shades of the picture
        // still count.
        return qAbs(qRed(p) - colour.red()) <= 48 && qAbs(qGreen(p) - colour.green()) <= 48 &&
               qAbs(qBlue(p) - colour.blue()) <= 48;
    };
    // A pixel is black when its brightest channel is at most 40.
    auto isBlack = [](QRgb p) { return qMax(qRed(p), qMax(qGreen(p), qBlue(p))) <= 40; };
    QRect picture;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isColour(image.pixel(x, y)))
                picture |= QRect(x, y, 1, 1);
    Coverage c;
    if (picture.isEmpty() || image.isNull())
        return c;
    // Example: a picture 1280 pixels wide in a 1280-wide shot gives width 1.0.
    c.width = double(picture.width()) / image.width();
    c.height = double(picture.height()) / image.height();
    qint64 inColour = 0, around = 0, black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (picture.contains(x, y)) {
                inColour += isColour(p);
            } else {
                ++around;
                black += isBlack(p);
            }
        }
    // Example: a 100x50 rectangle with 4900 pixels in the colour gives filled 0.98.
    c.filled = double(inColour) / (qint64(picture.width()) * picture.height());
    // A picture that covers the whole shot leaves nothing around it, which counts as all black.
    c.blackAround = around == 0 ? 1 : double(black) / around;
    return c;
}

} // namespace

// A QtTest suite. The videos are made once in initTestCase, while init and cleanup give each row
// its own folders and menu. The X desktop run is made at most once and shared by the two desktop
// tests.
class TestLecturePlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refuses_data();
    void refuses();
    void refusesWhenTheCopyFails();
    void plantedUnderTheCopysName_data();
    void plantedUnderTheCopysName();
    void plantedWhileTheCopyRuns_data();
    void plantedWhileTheCopyRuns();
    void unreadableLecture_data();
    void unreadableLecture();
    void twoWindowsOnOneLecture();
    void frame();
    void slideKey_data();
    void slideKey();
    void slidesFollowThePosition_data();
    void slidesFollowThePosition();
    void playsInRealTime();
    void playsADemoLecture();
    void copyLivesWhileTheWindowIsOpen();
    void opensFromTheMenu_data();
    void opensFromTheMenu();
    void lectureOneMarksTheWelcomeDone();
    void fillsItsPaneOnAnXDesktop_data();
    void fillsItsPaneOnAnXDesktop();
    void quietOnAnXDesktop();

private:
    // A lecture folder under the lessons folder: its video and the named
    // slides, each of its own colour (palette order).
    void makeLecture(const QString &folder, const QStringList &slides,
                     const QString &video = QString());
    // Opens through the menu's openWindow, so the window is made as the menu would make it; null
    // means the lecture was refused.
    LecturePlayer *open(const QString &folder, const QString &title = QStringLiteral("Lecture"));
    // Where the copy of the lecture video in folder goes.
    QString copyOf(const QString &folder) const;
    // Lecture 1 of the real program on an X server of its own, with nothing
    // set about how videos are drawn, once for the suite: the pictures that
    // the preload takes of its pane (KAVELU_SHOOT) and what it wrote on its
    // standard error stream.
    struct DesktopRun {
        bool done = false;
        KaveluProcess::Run run;
        QByteArray errors;
        QString shots;
    };
    const DesktopRun &onAnXDesktop();

    // Holds the two generated videos for the whole suite; each lecture copies one in as
    // lecture.dat.
    QTemporaryDir videos;
    QString shortVideo; // 4 seconds
    QString seekVideo;  // 12 seconds
    std::unique_ptr<IsolatedFolders> folders;
    std::unique_ptr<TaskChooser> menu;
    // Holds the lessons, configuration and shots of the single X desktop run.
    QTemporaryDir desktop;
    // Filled on the first call of onAnXDesktop and reused afterwards.
    DesktopRun desktopRun;
};

void TestLecturePlayer::initTestCase()
{
    // Must run before any media object exists, which is why it is the first step.
    VideoBackend::useHeadless();
    // A default-constructed QSettings, as used in lectureOneMarksTheWelcomeDone, uses this
    // application name.
    QCoreApplication::setApplicationName(QStringLiteral("Kavelu"));
    shortVideo = videos.filePath(QStringLiteral("short.avi"));
    seekVideo = videos.filePath(QStringLiteral("seek.avi"));
    // A 4-second and a 12-second video; the longer one gives seeks room and makes the copy last
    // long enough for its progress dialog.
    QVERIFY(LessonFixture::makeVideo(shortVideo, 4));
    QVERIFY(LessonFixture::makeVideo(seekVideo, 12));
}

void TestLecturePlayer::init()
{
    // A failure here fails the row before it starts.
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
    // The menu is built on the isolated lessons folder and is the parent through which open makes
    // windows.
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, folders->lessons()}}, nullptr);
}

void TestLecturePlayer::cleanup()
{
    // Windows are closed and then deleted at once, because a closed window stays alive until
    // deferred deletes run.
    for (LecturePlayer *player : lecturePlayers()) {
        player->close();
        delete player;
    }
    // The menu goes before the folders it was built on.
    menu.reset();
    folders.reset();
}

void TestLecturePlayer::makeLecture(const QString &folder, const QStringList &slides,
                                    const QString &video)
{
    // Folder names such as "./2/danish/" are appended as given, giving ".../lessons/./2/danish/".
    const QString dir = folders->lessons() + QLatin1Char('/') + folder;
    QVERIFY(QDir().mkpath(dir));
    // Without a video no lecture.dat is made, which the refusal rows rely on.
    if (!video.isEmpty())
        QVERIFY(QFile::copy(video, dir + QStringLiteral("/lecture.dat")));
    for (int i = 0; i < slides.size(); ++i)
        QVERIFY(LessonFixture::makePicture(dir + QLatin1Char('/') + slides[i],
                                           QString::fromLatin1(palette[i])));
}

LecturePlayer *TestLecturePlayer::open(const QString &folder, const QString &title)
{
    return menu->openWindow<LecturePlayer>(menu.get(), folder, title);
}

QString TestLecturePlayer::copyOf(const QString &folder) const
{
    // The path is spelled as the test copyLivesWhileTheWindowIsOpen also spells it, with "./" and
    // a double slash. That test expects exactly this copy to appear in the copy folder.
    return VideoWindow::temporaryCopyPath(folders->lessons() + '/' + folder + "/lecture.dat",
                                          QStringLiteral("-lecture.avi"));
}

void TestLecturePlayer::refuses_data()
{
    QTest::addColumn<bool>("withVideo");
    QTest::addColumn<QStringList>("slides");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The third row shows that a lecture with neither video nor slides gets only the missing-video
    // box, not a second one.
    QTest::newRow("no lecture.dat")
        << false << QStringList{"0.png", "10.png"} << "Missing Lecture Data!"
        << "Could not locate lecture.dat!";
    QTest::newRow("no 0.png, though other slides")
        << true << QStringList{"10.png", "20.png"} << "Missing Slides!"
        << "Could not locate slides for lecture!";
    QTest::newRow("nothing at all: the first box only")
        << false << QStringList() << "Missing Lecture Data!"
        << "Could not locate lecture.dat!";
}

void TestLecturePlayer::refuses()
{
    QFETCH(bool, withVideo);
    QFETCH(QStringList, slides);
    QFETCH(QString, title);
    QFETCH(QString, text);
    makeLecture(QStringLiteral("./2/danish/"), slides, withVideo ? shortVideo : QString());

    BoxAnswerer boxes;
    // The queued answer closes the single box, so the open returns.
    boxes.then(QStringLiteral("OK"));
    QCOMPARE(open(QStringLiteral("./2/danish/")), nullptr);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, title);
    QCOMPARE(boxes.seen[0].text, text);
    QCOMPARE(boxes.seen[0].buttons, QStringList{"OK"});
    QVERIFY(lecturePlayers().isEmpty());
    // A refused lecture leaves no video pane and nothing in the temporary folder.
    for (QWidget *widget : QApplication::allWidgets())
        QVERIFY(!qobject_cast<VideoPane *>(widget));
    QCOMPARE(folders->tempEntries(), QStringList());
}

void TestLecturePlayer::refusesWhenTheCopyFails()
{
    makeLecture(QStringLiteral("./3/danish/"), {"0.png"}, seekVideo);
    // With the temporary folder gone the copy cannot be written.
    QVERIFY(QDir(folders->temp()).removeRecursively());
    // The expected line carries the smaller of the video's size and 32768. For a 100000-byte video
    // that is "Write failed at offsets 32768, 0".
    const qint64 firstBlock = qMin<qint64>(QFileInfo(seekVideo).size(), 32768);

    BoxAnswerer boxes;
    LecturePlayer *player = nullptr;
    const QByteArray console = captureStderr([&] { player = open(QStringLiteral("./3/danish/")); });
    QCOMPARE(player, nullptr);
    QCOMPARE(console,
             QByteArray("Write failed at offsets ") + QByteArray::number(firstBlock) + ", 0\n");
    // A short wait lets any box posted after the open appear before the check that none did.
    QTest::qWait(100);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(lecturePlayers().isEmpty());
    // The failed copy did not make the temporary folder again.
    QVERIFY(!QFileInfo::exists(folders->temp()));
}

void TestLecturePlayer::plantedUnderTheCopysName_data()
{
    // In the copy folder, or in the shared temporary folder where the copies
    // used to be.
    QTest::addColumn<bool>("inCopyFolder");
    QTest::addColumn<QString>("kind");
    // "lecture": the lecture's bytes and time; "cut": its first kilobyte,
    // with its time; "changed": as many other bytes; "empty".
    QTest::addColumn<QString>("content");
    // Whether the window opens.
    QTest::addColumn<bool>("opens");
    // The user's own leftovers give way to a fresh copy; what anybody else
    // put there is neither played nor removed, and the window stays shut.
    QTest::newRow("own empty file") << true << "own file"
                                    << "empty" << true;
    QTest::newRow("own cut copy") << true << "own file"
                                  << "cut" << true;
    QTest::newRow("own copy of the lecture before it changed") << true << "own file"
                                                               << "changed" << true;
    QTest::newRow("another user's copy, with the lecture's size and time") << true << "foreign file"
                                                                           << "lecture" << false;
    QTest::newRow("another user's empty file") << true << "foreign file"
                                               << "empty" << false;
    QTest::newRow("link to a copy of the lecture") << true << "link"
                                                   << "lecture" << false;
    QTest::newRow("FIFO") << true << "fifo"
                          << "" << false;
    QTest::newRow("folder") << true << "folder"
                            << "" << false;
    // In the shared folder none of these objects is in the way, so every one of these rows opens.
    for (const char *kind : {"foreign file", "link", "fifo", "folder"})
        QTest::addRow("%s in the shared folder", kind) << false << kind << "lecture" << true;
    QTest::newRow("own empty file in the shared folder") << false << "own file"
                                                         << "empty" << true;
}

void TestLecturePlayer::plantedUnderTheCopysName()
{
    QFETCH(bool, inCopyFolder);
    QFETCH(QString, kind);
    QFETCH(QString, content);
    QFETCH(bool, opens);
    // Giving a file to otherUser needs root; other users skip this row.
    if (kind == QLatin1String("foreign file"))
        SKIP_UNLESS_ROOT();
    const QString folder = QStringLiteral("./1/danish/");
    makeLecture(folder, {"0.png"}, shortVideo);
    const QString video = folders->lessons() + '/' + folder + "/lecture.dat";
    const QByteArray lecture = bytesOf(video);
    // "cut" keeps the first 1024 bytes, "empty" none, and "lecture" and "changed" start from all
    // the bytes.
    QByteArray bytes = content == QLatin1String("cut")     ? lecture.left(1024)
                       : content == QLatin1String("empty") ? QByteArray()
                                                           : lecture;
    if (content == QLatin1String("changed"))
        bytes[bytes.size() / 2] = char(~bytes[bytes.size() / 2]);
    const QString copy = copyOf(folder);
    const QString planted =
        inCopyFolder ? copy : folders->temp() + '/' + QFileInfo(copy).fileName();
    // Only "lecture" and "cut" get the lecture's time; "changed" and "empty" keep the time of
    // their writing.
    const bool lectureTime = content == QLatin1String("lecture") || content == QLatin1String("cut");
    QVERIFY(PlantedFile::plant(planted, kind, bytes, lectureTime ? video : QString()));
    // The copy folder is made owner-only before the open.
    if (inCopyFolder)
        QVERIFY(QFile::setPermissions(folders->copyFolder(), QFileDevice::ReadOwner |
                                                                 QFileDevice::WriteOwner |
                                                                 QFileDevice::ExeOwner));
    // Taken before the open, so a planted object that was not to be touched can be compared
    // afterwards.
    const QString before = PlantedFile::state(planted);

    BoxAnswerer boxes;
    LecturePlayer *player = nullptr;
    QElapsedTimer clock;
    clock.start();
    const QByteArray console = captureStderr([&] { player = open(folder); });
    // The open must finish within 5 s, which a blocking FIFO open would exceed.
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(boxes.seen.isEmpty());
    if (!opens) {
        QCOMPARE(player, nullptr);
        // A refusal writes one line on standard error and shows no box. Example: a 70000-byte
        // lecture gives "Write failed at offsets 32768, 0".
        QCOMPARE(console, QByteArray("Write failed at offsets ") +
                              QByteArray::number(qMin(lecture.size(), 32768)) + ", 0\n");
        // The planted object is neither removed nor changed.
        QCOMPARE(PlantedFile::state(planted), before);
        return;
    }
    QVERIFY(player);
    QCOMPARE(console, QByteArray());
    // The lesson's own bytes, in a file of the user's own.
    auto *media = player->findChild<Phonon::MediaObject *>();
    QCOMPARE(DrillProbe::soundFile(player), copy);
    // The copy played is a regular file owned by the running user.
    QVERIFY(PlantedFile::state(copy).startsWith(QStringLiteral("file uid %1 ").arg(::geteuid())));
    QCOMPARE(bytesOf(copy), lecture);
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    // An object in the shared folder stays exactly as it was planted.
    if (!inCopyFolder)
        QCOMPARE(PlantedFile::state(planted), before);
}

void TestLecturePlayer::plantedWhileTheCopyRuns_data()
{
    QTest::addColumn<QString>("kind");
    // "lecture": the lecture's bytes and time; "empty".
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("kept");
    QTest::newRow("another user's file") << "foreign file"
                                         << "lecture" << false << true;
    QTest::newRow("a link") << "link"
                            << "lecture" << false << true;
    QTest::newRow("a FIFO") << "fifo"
                            << "" << false << true;
    // The same copy, finished first by another Kavelu: that one is played.
    QTest::newRow("another Kavelu's copy") << "own file"
                                           << "lecture" << true << true;
    QTest::newRow("an own empty file") << "own file"
                                       << "empty" << true << false;
}

void TestLecturePlayer::plantedWhileTheCopyRuns()
{
    QFETCH(QString, kind);
    QFETCH(QString, content);
    QFETCH(bool, opens);
    QFETCH(bool, kept);
    if (kind == QLatin1String("foreign file"))
        SKIP_UNLESS_ROOT();
    const QString folder = QStringLiteral("./5_1/danish/");
    // The 12-second video copies long enough for its progress dialog to be made, which is when the
    // hook runs.
    makeLecture(folder, {"0.png"}, seekVideo);
    const QString video = folders->lessons() + '/' + folder + "/lecture.dat";
    const QByteArray lecture = bytesOf(video);
    const QString copy = copyOf(folder);
    const bool asLecture = content == QLatin1String("lecture");
    QString planted;
    // Runs once, mid-copy, when the progress dialog is made, and plants under the copy's own name.
    // The state is recorded only when planting succeeded.
    ProgressHook meanwhile([&] {
        if (PlantedFile::plant(copy, kind, asLecture ? lecture : QByteArray(),
                               asLecture ? video : QString()))
            planted = PlantedFile::state(copy);
    });

    BoxAnswerer boxes;
    LecturePlayer *player = nullptr;
    const QByteArray console = captureStderr([&] { player = open(folder); });
    // A non-empty state proves that the hook ran and that the plant succeeded.
    QVERIFY(!planted.isEmpty());
    QVERIFY(boxes.seen.isEmpty());
    // kept tells whether the planted object is still exactly as planted after the open.
    QCOMPARE(PlantedFile::state(copy) == planted, kept);
    if (!opens) {
        QCOMPARE(player, nullptr);
        const QByteArray size = QByteArray::number(lecture.size());
        // Both offsets are the lecture's full size: the whole file was read before the copy
        // failed.
        QCOMPARE(console, "Write failed at offsets " + size + ", " + size + "\n");
        return;
    }
    QVERIFY(player);
    QCOMPARE(console, QByteArray());
    QCOMPARE(bytesOf(copy), lecture);
    // Only one copy exists, the one under the planted name.
    QCOMPARE(folders->copies(), QStringList{QFileInfo(copy).fileName()});
    auto *media = player->findChild<Phonon::MediaObject *>();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
}

void TestLecturePlayer::unreadableLecture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("line");
    // A folder or a FIFO as lecture.dat fails at once, at offset 0.
    QTest::newRow("a folder") << "folder" << QByteArray("Write failed at offsets 0, 0\n");
    QTest::newRow("a FIFO") << "fifo" << QByteArray("Write failed at offsets 0, 0\n");
    // The kernel's file of a loopback's speed: 4096 bytes by its size, and
    // reading it fails.
    QTest::newRow("a file that fails to read")
        << "/sys/class/net/lo/speed" << QByteArray("Write failed at offsets 0, 0\n");
    // The cut row expects both offsets at 65536, the size the file is cut to mid-copy.
    QTest::newRow("a file cut short while it is copied")
        << "cut" << QByteArray("Write failed at offsets 65536, 65536\n");
}

void TestLecturePlayer::unreadableLecture()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, line);
    const QString folder = QStringLiteral("./3/danish/");
    makeLecture(folder, {"0.png"});
    const QString video = folders->lessons() + '/' + folder + "/lecture.dat";
    std::unique_ptr<ProgressHook> cut;
    // For a path row, lecture.dat becomes a link to that kernel file. The row skips when one read
    // byte does not fail on this machine.
    if (kind.startsWith(QLatin1Char('/'))) {
        const int fd = ::open(QFile::encodeName(kind).constData(), O_RDONLY);
        char byte;
        const bool fails = fd >= 0 && ::read(fd, &byte, 1) < 0;
        if (fd >= 0)
            ::close(fd);
        if (!fails)
            QSKIP("no file here whose reading fails");
        QVERIFY(QFile::link(kind, video));
    } else if (kind == QLatin1String("cut")) {
        // 3 * 32768 + 1 = 98305 bytes. When the progress dialog appears, the hook cuts the file to
        // 65536.
        QByteArray bytes(3 * 32768 + 1, 'x');
        QVERIFY(LessonFixture::writeFile(video, bytes));
        cut = std::make_unique<ProgressHook>([video] { QFile::resize(video, 65536); });
    } else {
        // The folder and fifo rows put that object where lecture.dat goes.
        QVERIFY(PlantedFile::plant(video, kind));
    }

    BoxAnswerer boxes;
    LecturePlayer *player = nullptr;
    QElapsedTimer clock;
    clock.start();
    const QByteArray console = captureStderr([&] { player = open(folder); });
    // The 5 s bound shows that the FIFO was not waited on.
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(player, nullptr);
    QCOMPARE(console, line);
    QVERIFY(boxes.seen.isEmpty());
    // No copy, partial or whole, is left behind.
    QCOMPARE(folders->copies(), QStringList());
}

void TestLecturePlayer::twoWindowsOnOneLecture()
{
    const QString folder = QStringLiteral("./4/danish/");
    makeLecture(folder, {"0.png"}, seekVideo);
    const QString copy = copyOf(folder);
    // Both windows open on one lecture and share one copy.
    LecturePlayer *first = open(folder);
    LecturePlayer *second = open(folder);
    QVERIFY(first && second);
    QCOMPARE(folders->copies(), QStringList{QFileInfo(copy).fileName()});
    auto *pane = second->findChild<VideoPane *>();
    QCOMPARE(DrillProbe::soundFile(second), copy);
    // The second window really plays before the first one is closed.
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.2, VideoBackend::playbackSlack);

    // Closing one leaves the other its video: it plays it again from the start.
    QVERIFY(first->close());
    QCOMPARE(folders->copies(), QStringList{QFileInfo(copy).fileName()});
    // Restarting from the copy's file proves the file is still there and playable.
    pane->stop();
    pane->SetURL(QUrl::fromLocalFile(copy));
    pane->play();
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.5, VideoBackend::playbackSlack);

    QVERIFY(second->close());
    // Closing the last window removes the copy.
    QCOMPARE(folders->copies(), QStringList());
}

void TestLecturePlayer::frame()
{
    makeLecture(QStringLiteral("./1/danish/"), {"0.png", "5.png"}, shortVideo);
    LecturePlayer *player = open(QStringLiteral("./1/danish/"), QStringLiteral("Forelæsning 1"));
    QVERIFY(player);
    QVERIFY(QTest::qWaitForWindowExposed(player));
    QCOMPARE(player->windowTitle(), QStringLiteral("Forelæsning 1"));
    // The toolkit adds the system menu to a title bar with buttons.
    QCOMPARE(player->windowFlags() & ~Qt::WindowSystemMenuHint, VideoWindow::playerFlags());
    QCOMPARE(player->windowModality(), Qt::NonModal);
    // Hint, minimum hint and minimum size are all 1010 x 335.
    QCOMPARE(player->sizeHint(), QSize(1010, 335));
    QCOMPARE(player->minimumSizeHint(), QSize(1010, 335));
    QCOMPARE(player->minimumSize(), QSize(1010, 335));
    QCOMPARE(player->contentsMargins(), QMargins());

    auto *grid = qobject_cast<QGridLayout *>(player->layout());
    QVERIFY(grid);
    auto *pane = qobject_cast<VideoPane *>(grid->itemAtPosition(0, 0)->widget());
    auto *view = qobject_cast<ScalingGraphicsView *>(grid->itemAtPosition(0, 1)->widget());
    QVERIFY(pane && view);
    // The video and slide columns stretch 545 to 455.
    QCOMPARE(grid->columnStretch(0), 545);
    QCOMPARE(grid->columnStretch(1), 455);
    QCOMPARE(grid->spacing(), 2);
    QCOMPARE(grid->contentsMargins(), QMargins());
    QCOMPARE(pane->minimumSize(), QSize(400, 225));
    QVERIFY(pane->findChild<Phonon::SeekSlider *>()->isVisible());
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(view->renderHints().testFlag(QPainter::SmoothPixmapTransform));
    // The slide scene's background is RGB 0, 51, 102.
    QCOMPARE(view->scene()->backgroundBrush().color(), QColor(0, 51, 102));
    // The video's side is the wider one, the slide fills its side's height.
    QVERIFY(pane->width() > view->width());
    // Before any tick the slide of second 0 shows, in colour 0.
    QCOMPARE(shownSlide(player), QColor(palette[0]));
}

void TestLecturePlayer::slideKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("key");
    QTest::newRow("0.png") << "0.png" << 0u;
    QTest::newRow("30.png") << "30.png" << 30u;
    QTest::newRow("no number") << "abc.png" << 0u;
    QTest::newRow("leading zeros") << "007.png" << 7u;
    QTest::newRow("upper-case extension") << "45.PNG" << 45u;
    QTest::newRow("up to the first dot") << "12.5.png" << 12u;
    // 4294967295 is the largest quint32 value; one more gives 0.
    QTest::newRow("largest") << "4294967295.png" << 4294967295u;
    QTest::newRow("too large") << "4294967296.png" << 0u;
    // A sign or a leading space makes the name a key of 0.
    QTest::newRow("sign") << "+3.png" << 0u;
    QTest::newRow("space") << " 3.png" << 0u;
    QTest::newRow("hidden name") << ".png" << 0u;
}

void TestLecturePlayer::slideKey()
{
    QFETCH(QString, name);
    QFETCH(uint, key);
    QCOMPARE(LecturePlayer::slideKey(name), quint32(key));
}

void TestLecturePlayer::slidesFollowThePosition_data()
{
    QTest::addColumn<QStringList>("slides");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<QStringList>("shown");
    // first is the slide shown before any tick; each position in seconds is followed by the slide
    // expected there, ending with a seek back to the start.
    QTest::newRow("each slide from its second on, and back after a seek")
        << QStringList{"0.png", "3.png", "9.png"} << "0.png"
        << QList<double>{0.5, 2.75, 3.25, 8.5, 9.25, 11.5, 0.5}
        << QStringList{"0.png", "0.png", "3.png", "3.png", "9.png", "9.png", "0.png"};
    // "01.png" and "1.png" both have key 1; the later one in name order is shown.
    QTest::newRow("01.png and 1.png: the later in name order")
        << QStringList{"0.png", "01.png", "1.png"} << "0.png" << QList<double>{1.5, 0.5}
        << QStringList{"1.png", "0.png"};
    QTest::newRow("a name without a number is a slide of second 0")
        << QStringList{"0.png", "abc.png", "5.png"} << "abc.png" << QList<double>{0.5, 5.5}
        << QStringList{"abc.png", "5.png"};
    QTest::newRow("leading zeros") << QStringList{"0.png", "007.png"} << "0.png"
                                   << QList<double>{6.5, 7.25} << QStringList{"0.png", "007.png"};
    QTest::newRow("upper-case extension")
        << QStringList{"0.png", "4.PNG"} << "0.png" << QList<double>{4.5} << QStringList{"4.PNG"};
}

void TestLecturePlayer::slidesFollowThePosition()
{
    QFETCH(QStringList, slides);
    QFETCH(QString, first);
    QFETCH(QList<double>, positions);
    QFETCH(QStringList, shown);
    makeLecture(QStringLiteral("./4/danish/"), slides, seekVideo);
    // A slide's colour is looked up by its index in this row's list, matching makeLecture.
    auto colour = [&](const QString &slide) { return QColor(palette[slides.indexOf(slide)]); };

    LecturePlayer *player = open(QStringLiteral("./4/danish/"));
    QVERIFY(player);
    QVERIFY(QTest::qWaitForWindowExposed(player));
    QCOMPARE(shownSlide(player), colour(first));

    auto *pane = player->findChild<VideoPane *>();
    auto *media = player->findChild<Phonon::MediaObject *>();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    // Pausing keeps the position still while each seek is checked.
    media->pause();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PausedState, VideoBackend::playbackSlack);
    for (int i = 0; i < positions.size(); ++i) {
        // Positions are in seconds and seek takes milliseconds: 2.75 becomes 2750.
        media->seek(qint64(positions[i] * 1000));
        // The seek counts as done within 0.02 s of its target; on timeout the position reached is
        // printed.
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(pane->currentPosition() - positions[i]) < 0.02,
                                  qPrintable(QString::number(pane->currentPosition())),
                                  VideoBackend::playbackSlack);
        // The tick slot is called by name, so the slide is chosen without waiting for the window's
        // timer.
        QMetaObject::invokeMethod(player, "tick");
        QCOMPARE(shownSlide(player), colour(shown[i]));
    }
}

void TestLecturePlayer::playsInRealTime()
{
    // Two seconds of each slide: the one-second ticks cannot miss it.
    makeLecture(QStringLiteral("./5_1/danish/"), {"0.png", "2.png"}, shortVideo);
    LecturePlayer *player = open(QStringLiteral("./5_1/danish/"));
    QVERIFY(player);
    auto *pane = player->findChild<VideoPane *>();
    auto *media = player->findChild<Phonon::MediaObject *>();
    // Recorded from the start, so the end of playback is seen later.
    QSignalSpy states(pane, SIGNAL(PlayStateChange(int)));
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    QCOMPARE(shownSlide(player), QColor(palette[0]));

    // The window's own timer brings the slide at its second.
    QTRY_COMPARE_WITH_TIMEOUT(shownSlide(player), QColor(palette[1]), VideoBackend::playbackSlack);
    // The second slide did not appear before second 2.
    QVERIFY(pane->currentPosition() >= 2.0);
    media->pause();
    // A seek while paused must bring back the first slide.
    media->seek(0);
    QTRY_COMPARE_WITH_TIMEOUT(shownSlide(player), QColor(palette[0]), VideoBackend::playbackSlack);
    media->play();
    QTRY_COMPARE_WITH_TIMEOUT(shownSlide(player), QColor(palette[1]), VideoBackend::playbackSlack);
    // Playback runs to the end: the last state reported is MediaEnded.
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() &&
                                 states.last().first().toInt() == VideoPane::MediaEnded,
                             VideoBackend::playbackSlack);
}

void TestLecturePlayer::playsADemoLecture()
{
    // The demo lessons' path is fixed at build time.
    const QString lessons = QStringLiteral(KAVELU_DEMO_LESSONS);
    QVERIFY(QFileInfo::exists(lessons + QStringLiteral("/2/danish/lecture.dat")));
    // The menu is replaced by one on the demo lessons for this test only.
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, lessons}}, nullptr);
    auto slideImage = [&](const QString &name) {
        return QImage(lessons + QStringLiteral("/2/danish/") + name)
            .convertToFormat(QImage::Format_ARGB32);
    };
    auto shownImage = [](LecturePlayer *player) {
        for (QGraphicsItem *item : player->findChild<ScalingGraphicsView *>()->scene()->items())
            if (auto *picture = qgraphicsitem_cast<QGraphicsPixmapItem *>(item))
                return picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        return QImage();
    };

    menu->showLectureTwo();
    QCOMPARE(lecturePlayers().size(), 1);
    LecturePlayer *player = lecturePlayers().first();
    QCOMPARE(player->windowTitle(), QStringLiteral("Forelæsning 2: Typiske danskerfejl"));
    auto *pane = player->findChild<VideoPane *>();
    auto *media = player->findChild<Phonon::MediaObject *>();
    QSignalSpy states(pane, SIGNAL(PlayStateChange(int)));
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    QCOMPARE(shownImage(player), slideImage(QStringLiteral("0.png")));
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.5, VideoBackend::playbackSlack);

    // 10.5 s lies in the slide of second 10, 20.5 s in that of second 20, and 2 s goes back to the
    // slide of second 0.
    media->seek(10500);
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() >= 10.5, VideoBackend::playbackSlack);
    QTRY_COMPARE_WITH_TIMEOUT(shownImage(player), slideImage(QStringLiteral("10.png")),
                              VideoBackend::playbackSlack);
    media->seek(20500);
    QTRY_COMPARE_WITH_TIMEOUT(shownImage(player), slideImage(QStringLiteral("20.png")),
                              VideoBackend::playbackSlack);
    media->seek(2000);
    QTRY_COMPARE_WITH_TIMEOUT(shownImage(player), slideImage(QStringLiteral("0.png")),
                              VideoBackend::playbackSlack);

    // Seeking near the end lets playback end within the timeout.
    media->seek(29000);
    QTRY_VERIFY_WITH_TIMEOUT(states.contains({int(VideoPane::MediaEnded)}),
                             VideoBackend::playbackSlack);
}

void TestLecturePlayer::copyLivesWhileTheWindowIsOpen()
{
    makeLecture(QStringLiteral("./5_2/danish/"), {"0.png"}, shortVideo);
    // The lesson path is spelled as the window builds it, with "./" and a double slash, so the
    // copy's name matches.
    const QString found = folders->lessons() + QStringLiteral("/./5_2/danish//lecture.dat");
    const QString copy = VideoWindow::temporaryCopyPath(found, QStringLiteral("-lecture.avi"));

    LecturePlayer *player = open(QStringLiteral("./5_2/danish/"));
    QVERIFY(player);
    QCOMPARE(folders->copies(), QStringList{QFileInfo(copy).fileName()});
    QFile original(shortVideo), copied(copy);
    QVERIFY(original.open(QIODevice::ReadOnly) && copied.open(QIODevice::ReadOnly));
    // The copy holds the original video's bytes.
    QCOMPARE(copied.readAll(), original.readAll());
    copied.close();
    auto *media = player->findChild<Phonon::MediaObject *>();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    QCOMPARE(DrillProbe::soundFile(player), copy);

    // The guarded pointer becomes null once the window is deleted.
    QPointer<LecturePlayer> closed = player;
    QVERIFY(player->close());
    QVERIFY(!player->isVisible());
    QCOMPARE(folders->copies(), QStringList());
    // Closing stops playback and removes the copy at once, before the window is freed.
    QCOMPARE(media->state(), Phonon::StoppedState);
    // Once control is back in the event loop the window is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window was deleted by the deferred delete just sent.
    QVERIFY(!closed);

    // A second window copies afresh.
    QVERIFY(open(QStringLiteral("./5_2/danish/")));
    // Reopening makes a copy under the same name.
    QCOMPARE(folders->copies(), QStringList{QFileInfo(copy).fileName()});
}

void TestLecturePlayer::opensFromTheMenu_data()
{
    // Each menu slot, the lesson folder it must open, and the title it must show.
    QTest::addColumn<QString>("catalogue"); // empty: Danish source texts
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("title");
    const struct {
        const char *slot, *danish, *english, *danishTitle, *englishTitle;
    } lectures[] = {
        {"showLectureOne", "./1/danish/", "./1/english/", "Forelæsning 1: De \"sære\" lyd",
         "Lecture 1: The \"strange\" sounds"},
        {"showLectureTwo", "./2/danish/", "./2/english/", "Forelæsning 2: Typiske danskerfejl",
         "Lecture 2: Typical mistakes of Danes"},
        {"showLectureThree", "./3/danish/", "./3/english/",
         "Forelæsning 3: Tonerne og de lange ord", "Lecture 3: The tones and the long words"},
        {"showLectureFour", "./4/danish/", "./4/english/", "Forelæsning 4: Træning og opsamling",
         "Lecture 4: Practice and review"},
        {"showLectureFiveOne", "./5_1/danish/", "./5_1/english/",
         "Forelæsning 5.1: Gloserne i lektion 1", "Lecture 5.1: The vocabulary of lesson 1"},
        {"showLectureFiveTwo", "./5_2/danish/", "./5_2/english/",
         "Forelæsning 5.2: Grammatikken i lektion 1", "Lecture 5.2: The grammar of lesson 1"},
    };
    // Two rows per lecture: Danish with no catalogue, English with texts_en.qm from the demo
    // lessons.
    for (const auto &l : lectures) {
        QTest::addRow("%s, Danish", l.slot)
            << QString() << l.slot << l.danish << QString::fromUtf8(l.danishTitle);
        QTest::addRow("%s, English", l.slot)
            << "texts_en.qm" << l.slot << l.english << QString::fromUtf8(l.englishTitle);
    }
}

void TestLecturePlayer::opensFromTheMenu()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, slot);
    QFETCH(QString, folder);
    QFETCH(QString, title);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(KAVELU_DEMO_LESSONS "/i18n/") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // The other language's folder is there too, with slides of other colours.
    const QString other = QString(folder).replace("danish", "other").replace("english", "other");
    makeLecture(other, {"x.png", "0.png"}, shortVideo);
    makeLecture(folder, {"0.png"}, shortVideo);
    // A chooser of its own on the isolated lessons, used in place of the fixture's menu.
    TaskChooser chooser(LessonPathSet{{8358, folders->lessons()}}, nullptr);

    BoxAnswerer boxes; // a box would mean the wrong folder
    boxes.then(QStringLiteral("OK"));
    // The slot is invoked by name; invokeMethod returns false for a name that does not exist.
    QVERIFY(QMetaObject::invokeMethod(&chooser, slot.toLatin1().constData()));
    // Removed right after the open, since the title was already set then.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(boxes.seen.isEmpty());
    const QList<LecturePlayer *> players = lecturePlayers();
    QCOMPARE(players.size(), 1);
    LecturePlayer *player = players.first();
    QVERIFY(player->isVisible());
    QCOMPARE(player->windowTitle(), title);
    QCOMPARE(shownSlide(player), QColor(palette[0]));
    const QString found = folders->lessons() + QLatin1Char('/') + folder + "/lecture.dat";
    // Exactly one copy, the one of this language's lecture.dat.
    QCOMPARE(
        folders->copies(),
        QStringList{QFileInfo(VideoWindow::temporaryCopyPath(found, "-lecture.avi")).fileName()});
    auto *media = player->findChild<Phonon::MediaObject *>();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
}

void TestLecturePlayer::lectureOneMarksTheWelcomeDone()
{
    // The welcome mark is not set before lecture 1 is asked for.
    QVERIFY(!QSettings().contains(QStringLiteral("done_welcome")));
    BoxAnswerer boxes;
    boxes.then(QStringLiteral("OK"));
    // No lecture.dat exists, so lecture 1 is refused with its box, yet the welcome is still marked
    // done.
    menu->showLectureOne();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Missing Lecture Data!"));
    QVERIFY(lecturePlayers().isEmpty());
    QCOMPARE(QSettings().value(QStringLiteral("done_welcome")), QVariant(true));
}

const TestLecturePlayer::DesktopRun &TestLecturePlayer::onAnXDesktop()
{
    // Done is set before any step, so a run that failed early is not tried again by the next test.
    if (desktopRun.done)
        return desktopRun;
    desktopRun.done = true;
    // The demo lessons with a lecture 1 of one colour, shaped as the demo's.
    const QString lessons =
        KaveluProcess::linkDemoLessons(desktop.filePath(QStringLiteral("lessons")), {"1"});
    for (const char *language : {"danish", "english"}) {
        const QString folder = lessons + QStringLiteral("/1/") + QLatin1String(language);
        // An 8-second magenta video of 680 x 400 and a green first slide, in both languages. If
        // either cannot be made, the function returns without a run.
        if (!LessonFixture::makeVideo(folder + QStringLiteral("/lecture.dat"), 8,
                                      QStringLiteral("magenta"), QSize(680, 400)) ||
            !LessonFixture::makePicture(folder + QStringLiteral("/0.png"),
                                        QStringLiteral("#00a000")))
            return desktopRun;
    }
    const QString config = desktop.filePath(QStringLiteral("config"));
    KaveluProcess::knowLessons(config, lessons, QStringLiteral("danish"));
    KaveluProcess::trustCodec(config);
    // The program saves its pictures of the pane in this folder.
    desktopRun.shots = desktop.filePath(QStringLiteral("shots"));
    QDir().mkpath(desktopRun.shots);

    // The server lives only for the run and is stopped when the function returns.
    XServer server;
    if (!server.isRunning())
        return desktopRun;
    // The student's case: a desktop, and no video mode of the user's own.
    desktopRun.errors = captureStderr([&] {
        // The real program runs on the X server, with the video mode set empty, and opens lecture
        // 1 through showLectureOne. KAVELU_SHOOT names the window class and the folder for the
        // shots.
        desktopRun.run =
            KaveluProcess::runKavelu(config, {}, KAVELU_BINARY,
                                     {{"QT_QPA_PLATFORM", "xcb"},
                                      {"DISPLAY", server.display()},
                                      {"PHONON_GST_VIDEOMODE", QString()},
                                      {"KAVELU_CLOSE_MENU", QString()},
                                      {"KAVELU_OPEN", "showLectureOne"},
                                      {"KAVELU_SHOOT", "LecturePlayer|" + desktopRun.shots}});
    });
    return desktopRun;
}

void TestLecturePlayer::fillsItsPaneOnAnXDesktop_data()
{
    QTest::addColumn<QString>("shot");
    QTest::newRow("three seconds after opening") << "opened.png";
    QTest::newRow("maximised while playing") << "maximised.png";
    QTest::newRow("maximised after the end") << "ended.png";
}

void TestLecturePlayer::fillsItsPaneOnAnXDesktop()
{
    // The picture fills the pane across its width or its height, keeps its
    // shape, and nothing else shows beside it but the black background.
    QFETCH(QString, shot);
    const DesktopRun &desktop = onAnXDesktop();
    QVERIFY2(desktop.run.status == 0, desktop.errors.right(4000).constData());
    // The run's record shows that the window that opened was a LecturePlayer.
    QCOMPARE(desktop.run.of("window").value(1).value(1), QStringLiteral("LecturePlayer"));
    const QImage seen(QDir(desktop.shots).filePath(shot));
    QVERIFY2(!seen.isNull(), "no picture was taken");
    // The shot is measured against pure magenta, the video's colour.
    const Coverage c = coverageOf(seen, QColor(Qt::magenta));
    // The video is 680 x 400.
    const double shape = c.height > 0 ? c.width * seen.width() / (c.height * seen.height()) : 0;
    const QString found = QStringLiteral("In a pane of %1 x %2, %3, shaped %4 to 1")
                              .arg(seen.width())
                              .arg(seen.height())
                              .arg(c.describe())
                              .arg(shape, 0, 'f', 2);
    // The picture must span at least 90% of the pane's width or of its height.
    QVERIFY2(c.width >= 0.9 || c.height >= 0.9, qPrintable(found));
    // The shape must lie within 3% of 1.7, about 1.65 to 1.75.
    QVERIFY2(qAbs(shape / 1.7 - 1) < 0.03, qPrintable(found));
    // At least 97% of the picture's rectangle is in its colour, and at least 99% of the pane
    // around it is black.
    QVERIFY2(c.filled >= 0.97, qPrintable(found));
    QVERIFY2(c.blackAround >= 0.99, qPrintable(found));
}

void TestLecturePlayer::quietOnAnXDesktop()
{
    const DesktopRun &desktop = onAnXDesktop();
    QVERIFY2(desktop.run.status == 0, desktop.errors.right(4000).constData());
    // The run wrote no QPainter warning on its standard error stream.
    QVERIFY2(!desktop.errors.contains("QPainter"), desktop.errors.constData());
}

QTEST_MAIN(TestLecturePlayer)
#include "tst_lectureplayer.moc"
