/*
 * Tests VideoPane, a player widget built from Phonon children, against the headless video backend.
 * Each test gets fresh isolated folders holding two generated clips, one of 1.5 seconds and one of
 * 4; init makes them and cleanup drops them. The tests drive the pane through setUiMode, SetURL,
 * play, stop and clear. They watch its PlayStateChange signal, its currentPosition, and the
 * children found by findChild: the VideoWidget, the QToolButton, the SeekSlider and the
 * MediaObject. Every wait for playback is bounded by VideoBackend::playbackSlack, and processHolds
 * reads /proc/self/fd, so the release test needs the Linux proc file system.
 */
#include "isolatedfolders.h"
#include "lessonfixture.h"
#include "videobackend.h"
#include "videopane.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <phonon/MediaObject>
#include <phonon/SeekSlider>
#include <phonon/VideoWidget>

#include <memory>

namespace
{

// Whether this process holds a file descriptor on path.
bool processHolds(const QString &path)
{
    // Resolved so that it can be compared with the fd link targets, which the kernel gives as
    // absolute paths with links followed.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // QDir::System is needed because the fd entries are symlinks, and some point at things such as
    // sockets or pipes that are no files; without it such dangling links would not be listed.
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == canonical)
            return true;
    return false;
}

// A window around the pane that counts the context menus reaching it.
class Frame : public QWidget
{
public:
    // The contextMenu test expects 1 when the pane lets the right click through to its parent and
    // 0 when it swallows it.
    int contextMenus = 0;

protected:
    // Counts without calling the base class, so the event is neither shown as a menu nor passed
    // further up.
    void contextMenuEvent(QContextMenuEvent *) override { ++contextMenus; }
};

} // namespace

class TestVideoPane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void uiMode_data();
    void uiMode();
    void contextMenu_data();
    void contextMenu();
    void playsToItsEnd();
    void playButtonPausesAndResumes();
    void setUrlPlaysFromTheStart();
    void relativeFileUrl();
    void stopEndsWithoutEnd();
    void clearLetsGoOfTheFile();

private:
    std::unique_ptr<IsolatedFolders> folders;
    QString shortVideo;  // 1.5 seconds
    QString longerVideo; // 4 seconds
};

void TestVideoPane::initTestCase()
{
    // The headless backend must be chosen before the first pane makes its Phonon objects.
    VideoBackend::useHeadless();
    QCoreApplication::setApplicationName(QStringLiteral("Kavelu"));
}

void TestVideoPane::init()
{
    // A fresh set per test, so a file one test left open or deleted cannot affect the next.
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
    shortVideo = folders->lessons() + QStringLiteral("/short.avi");
    longerVideo = folders->lessons() + QStringLiteral("/longer.avi");
    // The clips differ in length and colour, so a test can tell which of the two is playing by its
    // timing.
    QVERIFY(LessonFixture::makeVideo(shortVideo, 1.5, QStringLiteral("green")));
    QVERIFY(LessonFixture::makeVideo(longerVideo, 4, QStringLiteral("red")));
}

void TestVideoPane::cleanup()
{
    folders.reset();
}

void TestVideoPane::uiMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("controlsShown");
    // "full" must show the play button and seek bar; "none" must hide both, leaving only the
    // picture visible.
    QTest::newRow("full: button and seek bar") << "full" << true;
    QTest::newRow("none: the picture alone") << "none" << false;
}

void TestVideoPane::uiMode()
{
    QFETCH(QString, mode);
    QFETCH(bool, controlsShown);
    VideoPane pane;
    pane.setUiMode(mode);
    pane.show();
    // Visibility is only meaningful once the window is actually exposed; before that every child
    // reports hidden.
    QVERIFY(QTest::qWaitForWindowExposed(&pane));

    auto *picture = pane.findChild<Phonon::VideoWidget *>();
    auto *button = pane.findChild<QToolButton *>();
    auto *seekBar = pane.findChild<Phonon::SeekSlider *>();
    QVERIFY(picture && button && seekBar);
    QVERIFY(picture->isVisible());
    QCOMPARE(button->isVisible(), controlsShown);
    QCOMPARE(seekBar->isVisible(), controlsShown);
    // Before any playback the button offers to play, so its tooltip is the "Afspil" that a paused
    // pane also shows.
    if (controlsShown)
        QCOMPARE(button->toolTip(), QStringLiteral("Afspil"));
}

void TestVideoPane::contextMenu_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("reachingWindow");
    QTest::newRow("on: the window hears the right click") << true << 1;
    QTest::newRow("off: nothing happens") << false << 0;
}

void TestVideoPane::contextMenu()
{
    QFETCH(bool, enable);
    QFETCH(int, reachingWindow);
    Frame frame;
    // Parented to the frame, so an event the pane does not accept travels up to
    // Frame::contextMenuEvent; the frame also deletes the pane.
    auto *pane = new VideoPane(&frame);
    pane->setEnableContextMenu(enable);
    auto *picture = pane->findChild<Phonon::VideoWidget *>();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5));
    // Sent straight to the picture, not to the pane, so the count shows whether the event climbs
    // from the VideoWidget through the pane to the window.
    QApplication::sendEvent(picture, &click);
    QCOMPARE(frame.contextMenus, reachingWindow);
}

void TestVideoPane::playsToItsEnd()
{
    VideoPane pane;
    QSignalSpy states(&pane, SIGNAL(PlayStateChange(int)));
    pane.SetURL(QUrl::fromLocalFile(shortVideo));
    pane.show();
    QElapsedTimer clock;
    clock.start();
    pane.play();

    // The first state signal must be Playing, emitted asynchronously once the backend starts.
    QTRY_VERIFY_WITH_TIMEOUT(states.count() >= 1, VideoBackend::playbackSlack);
    QCOMPARE(states.first().first().toInt(), int(VideoPane::Playing));
    // A position past 0.3 s shows that time actually advances before the end is awaited.
    QTRY_VERIFY_WITH_TIMEOUT(pane.currentPosition() > 0.3, VideoBackend::playbackSlack);

    QTRY_VERIFY_WITH_TIMEOUT(states.last().first().toInt() == VideoPane::MediaEnded,
                             VideoBackend::playbackSlack);
    // Played in real time, not skipped through.
    QVERIFY2(clock.elapsed() >= 1300, qPrintable(QString::number(clock.elapsed())));
    // Exactly two signals over a whole run: Playing, then MediaEnded, with nothing in between.
    QCOMPARE(states.count(), 2);
    // At the end the position falls back to 0 rather than staying at the clip's 1.5 s length.
    QCOMPARE(pane.currentPosition(), 0.0);
}

void TestVideoPane::playButtonPausesAndResumes()
{
    VideoPane pane;
    pane.setUiMode(QStringLiteral("full"));
    pane.SetURL(QUrl::fromLocalFile(longerVideo));
    pane.show();
    pane.play();
    auto *media = pane.findChild<Phonon::MediaObject *>();
    auto *button = pane.findChild<QToolButton *>();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    QTRY_COMPARE_WITH_TIMEOUT(button->toolTip(), QStringLiteral("Pause"),
                              VideoBackend::playbackSlack);

    // Pause only after 0.2 s of play, so the held position is clearly above zero.
    QTRY_VERIFY_WITH_TIMEOUT(pane.currentPosition() > 0.2, VideoBackend::playbackSlack);
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PausedState, VideoBackend::playbackSlack);
    QTRY_COMPARE_WITH_TIMEOUT(button->toolTip(), QStringLiteral("Afspil"),
                              VideoBackend::playbackSlack);
    const double held = pane.currentPosition();
    // Over a 400 ms pause the position may move by less than 0.05 s; playing would have advanced
    // it about 0.4 s.
    QTest::qWait(400);
    QVERIFY(qAbs(pane.currentPosition() - held) < 0.05);

    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    // Resuming continues from the held position instead of restarting, so it must pass held + 0.2.
    QTRY_VERIFY_WITH_TIMEOUT(pane.currentPosition() > held + 0.2, VideoBackend::playbackSlack);
}

void TestVideoPane::setUrlPlaysFromTheStart()
{
    VideoPane pane;
    pane.SetURL(QUrl::fromLocalFile(longerVideo));
    pane.show();
    pane.play();
    // More than 1 s in, so a pane that kept the old position would fail the check below 0.5 s
    // after the restart.
    QTRY_VERIFY_WITH_TIMEOUT(pane.currentPosition() > 1.0, VideoBackend::playbackSlack);

    auto *media = pane.findChild<Phonon::MediaObject *>();
    pane.stop();
    pane.SetURL(QUrl::fromLocalFile(longerVideo));
    pane.play();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    // Stop followed by SetURL of the same file must restart at the beginning.
    QVERIFY2(pane.currentPosition() < 0.5, qPrintable(QString::number(pane.currentPosition())));
}

void TestVideoPane::relativeFileUrl()
{
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folders->lessons()));
    VideoPane pane;
    // The relative name is resolved against the working folder at the time of SetURL; setting the
    // folder back before play shows that the pane stored an absolute path.
    pane.SetURL(QUrl::fromLocalFile(QStringLiteral("short.avi")));
    QDir::setCurrent(before);
    pane.play();
    auto *media = pane.findChild<Phonon::MediaObject *>();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    // The source is the absolute file URL, not the relative name that was given.
    QCOMPARE(media->currentSource().url(), QUrl::fromLocalFile(shortVideo));
}

void TestVideoPane::stopEndsWithoutEnd()
{
    VideoPane pane;
    QSignalSpy states(&pane, SIGNAL(PlayStateChange(int)));
    pane.SetURL(QUrl::fromLocalFile(shortVideo));
    pane.play();
    QTRY_VERIFY_WITH_TIMEOUT(pane.currentPosition() > 0.2, VideoBackend::playbackSlack);
    pane.stop();
    QTRY_COMPARE_WITH_TIMEOUT(pane.currentPosition(), 0.0, VideoBackend::playbackSlack);
    // 1800 ms is longer than the 1.5 s clip, so a MediaEnded from the stopped playback would have
    // arrived by now.
    QTest::qWait(1800);
    // The one signal is the Playing from the start.
    QCOMPARE(states.count(), 1); // Playing, never MediaEnded
}

void TestVideoPane::clearLetsGoOfTheFile()
{
    VideoPane pane;
    QSignalSpy states(&pane, SIGNAL(PlayStateChange(int)));
    pane.SetURL(QUrl::fromLocalFile(shortVideo));
    pane.play();
    QTRY_VERIFY_WITH_TIMEOUT(pane.currentPosition() > 0.2, VideoBackend::playbackSlack);
    // While playing, the backend has the clip open in this process.
    QVERIFY(processHolds(shortVideo));

    pane.clear();
    // clear must close the file, not only stop; the check polls because the backend may close it
    // asynchronously.
    QTRY_VERIFY_WITH_TIMEOUT(!processHolds(shortVideo), VideoBackend::playbackSlack);
    QCOMPARE(pane.currentPosition(), 0.0);
    // Waiting as long as the clip lasts shows that no MediaEnded follows the clear.
    QTest::qWait(1500);
    QCOMPARE(states.count(), 1);
}

QTEST_MAIN(TestVideoPane)
#include "tst_videopane.moc"
