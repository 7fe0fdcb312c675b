/*
 * Drives the welcome video player through the task menu and checks its window, the question asked
 * when the video ends, what each answer opens and when, and how its temporary copy of welcome.dat
 * is removed. initTestCase makes a one-second and a two-second clip once for the whole run. init
 * gives every test fresh isolated folders holding the welcome video and a first lecture in Danish
 * and English, plus a new menu. cleanup closes every window before dropping the menu and then the
 * folders. Message boxes are answered ahead of time through BoxAnswerer, and fromTheRealMenu runs
 * the built program as a separate process instead of the in-process menu.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "isolatedfolders.h"
#include "kaveluprocess.h"
#include "lectureplayer.h"
#include "lessonfixture.h"
#include "scopedcatalogue.h"
#include "taskchooser.h"
#include "videobackend.h"
#include "videopane.h"
#include "videowindow.h"
#include "welcomeplayer.h"
#include "welcomequestion.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <phonon/SeekSlider>

#include <memory>

using DrillProbe::openWindow;

class TestWelcomePlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void missingVideo();
    void window();
    void answers_data();
    void answers();
    void otherStatesAskNothing_data();
    void otherStatesAskNothing();
    void closedBeforeTheEnd();
    void notAVideo();
    void fromTheRealMenu_data();
    void fromTheRealMenu();

private:
    // The welcome video sits at the top of the lessons folder; tests replace or remove it to
    // change what the player finds.
    QString welcomeVideo() const { return folders->lessons() + "/welcome.dat"; }
    // Path of the temporary copy the video window plays from; tests check that it exists while the
    // player is open and is gone after it closes.
    QString copyPath() const
    {
        return VideoWindow::temporaryCopyPath(welcomeVideo(), QStringLiteral("-welcome.avi"));
    }

    // Made once: ffmpeg takes its time.
    QTemporaryDir clips;
    // Recreated in init so each test starts with its own folders and settings.
    std::unique_ptr<IsolatedFolders> folders;
    // Built after the folders so it sees their lessons path; cleanup resets it before the folders.
    std::unique_ptr<TaskChooser> menu;
};

void TestWelcomePlayer::initTestCase()
{
    VideoBackend::useHeadless();
    // Keeps the event loop alive when a test closes the last window, so later rows and QTRY waits
    // still run.
    qApp->setQuitOnLastWindowClosed(false);
    // The one-second clip lets a video end quickly; the two-second one gives closedBeforeTheEnd
    // time to close it mid-play.
    QVERIFY(LessonFixture::makeVideo(clips.filePath("1s.avi"), 1));
    QVERIFY(LessonFixture::makeVideo(clips.filePath("2s.avi"), 2));
}

void TestWelcomePlayer::init()
{
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
    QVERIFY(QFile::copy(clips.filePath("1s.avi"), welcomeVideo()));
    // The first lecture in both languages, for the answers to lead on to.
    for (const QString folder : {"/1/danish/", "/1/english/"}) {
        QVERIFY(QDir().mkpath(folders->lessons() + folder));
        QVERIFY(QFile::copy(clips.filePath("1s.avi"), folders->lessons() + folder + "lecture.dat"));
        QVERIFY(LessonFixture::makePicture(folders->lessons() + folder + "0.png", "white"));
    }
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, folders->lessons()}}, nullptr);
}

void TestWelcomePlayer::cleanup()
{
    // Windows are closed first, while the menu they were opened from still exists.
    DrillProbe::closeAll();
    menu.reset();
    folders.reset();
}

void TestWelcomePlayer::missingVideo()
{
    // With no welcome.dat, the menu shows exactly one error box, opens no player and leaves no
    // temporary entries.
    QVERIFY(QFile::remove(welcomeVideo()));
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showWelcomePlayer();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QString("Missing Welcome Data!"));
    QCOMPARE(boxes.seen[0].text, QString("Could not locate welcome.dat!"));
    QVERIFY(!openWindow<WelcomePlayer>());
    QCOMPARE(folders->tempEntries(), QStringList());
}

void TestWelcomePlayer::window()
{
    menu->showWelcomePlayer();
    WelcomePlayer *player = openWindow<WelcomePlayer>();
    QVERIFY(player);
    QCOMPARE(player->windowTitle(), QString("Velkommen til Kavelu!"));
    // Only the player flags are compared, so any other flags the window carries do not matter.
    QCOMPARE(player->windowFlags() & VideoWindow::playerFlags(), VideoWindow::playerFlags());
    QCOMPARE(player->windowModality(), Qt::ApplicationModal);
    QCOMPARE(player->sizeHint(), QSize(1100, 680));
    QCOMPARE(player->minimumSizeHint(), QSize(1100, 680));

    // The picture alone: no seek bar, no context menu.
    auto *pane = player->findChild<VideoPane *>();
    QVERIFY(pane);
    QVERIFY(!pane->findChild<Phonon::SeekSlider *>()->isVisible());
    QCOMPARE(pane->contextMenuPolicy(), Qt::PreventContextMenu);
    QCOMPARE(folders->copies(), QStringList{QFileInfo(copyPath()).fileName()});
    // Playback has to pass 0.1 within the backend's slack, which shows the video really runs
    // headless.
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.1, VideoBackend::playbackSlack);
}

void TestWelcomePlayer::answers_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("understood");
    // The question's title, text and buttons.
    QTest::addColumn<QStringList>("question");
    const QStringList danish{"Forstået?", "Forstod du alt hvad Sanuvek sagde i velkomstfilmen?",
                             "Ja, selvfølgelig", "Nej, lær mig det"};
    const QStringList english{"Understood?",
                              "Did you understand everything Sanuvek said in the welcome video?",
                              "Yes, of course", "No, teach me"};
    // An empty catalogue leaves the Danish texts; the English rows load the demo lessons'
    // translation.
    const QString en = KAVELU_DEMO_LESSONS "/i18n/texts_en.qm";
    QTest::newRow("yes") << ""
                         << "Ja, selvfølgelig" << true << danish;
    QTest::newRow("no") << ""
                        << "Nej, lær mig det" << false << danish;
    // Escape and closing the box both count as not understood, the same as the no button.
    QTest::newRow("Escape") << "" << BoxAnswerer::pressEscape << false << danish;
    QTest::newRow("box closed") << "" << BoxAnswerer::closeBox << false << danish;
    QTest::newRow("in English, yes") << en << "Yes, of course" << true << english;
    QTest::newRow("in English, no") << en << "No, teach me" << false << english;
}

void TestWelcomePlayer::answers()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, answer);
    QFETCH(bool, understood);
    QFETCH(QStringList, question);
    ScopedCatalogue language(catalogue);
    QVERIFY(language.isValid());
    QElapsedTimer sinceShown, sinceAnswer;
    BoxAnswerer boxes;
    // The answer clock starts when BoxAnswerer sees the box, so the delays below are measured from
    // the answer, not from opening the player.
    boxes.onSeen = [&](const BoxAnswerer::Seen &) { sinceAnswer.start(); };
    boxes.then(answer);
    sinceShown.start();
    menu->showWelcomePlayer();
    // Closed, the player frees itself.
    QPointer<WelcomePlayer> player = openWindow<WelcomePlayer>();
    QVERIFY(player);

    // The question comes once the video has played to its end.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, VideoBackend::playbackSlack);
    // With a one-second clip, the box cannot appear before 900 ms, which shows that it waits for
    // the end rather than opening at once.
    QVERIFY(sinceShown.elapsed() >= 900);
    QCOMPARE((QStringList{boxes.seen[0].title, boxes.seen[0].text} + boxes.seen[0].buttons),
             question);
    // The answer's window, if any, is there as soon as the box has gone.
    const bool questionAtOnce = openWindow<WelcomeQuestion>() != nullptr;

    // Watch the timers: after a yes the player closes 1000 ms later; after
    // any other answer it closes 500 ms later and the first lecture is asked
    // for (its slot remembers the welcome at once) 1000 ms later. A loaded
    // machine may be late, never early.
    qint64 playerClosed = -1, lectureAsked = -1;
    // Polls every 10 ms for up to 20 s, noting the first moment the player is gone or hidden and
    // the first moment done_welcome is set, which marks the lecture being asked for.
    while (sinceAnswer.elapsed() < 20000 && (playerClosed < 0 || lectureAsked < 0)) {
        const qint64 now = sinceAnswer.elapsed();
        if (playerClosed < 0 && (!player || !player->isVisible()))
            playerClosed = now;
        if (lectureAsked < 0 && QSettings().value("done_welcome").toBool())
            lectureAsked = now;
        // After a yes, no lecture ever comes, so waiting 500 ms past the close is enough to see
        // that none is asked for.
        if (understood && playerClosed >= 0 && now > playerClosed + 500)
            break;
        QTest::qWait(10);
    }
    const QString seen = QStringLiteral("player closed %1, lecture asked for %2")
                             .arg(playerClosed)
                             .arg(lectureAsked);
    if (understood) {
        QVERIFY(questionAtOnce);
        // The lower bounds sit 50 ms and 25 ms under the 1000 ms and 500 ms timers; the 15000 ms
        // upper bound only rules out a timer that never fired.
        QVERIFY2(playerClosed >= 950 && playerClosed < 15000, qPrintable(seen));
        QVERIFY2(lectureAsked < 0, qPrintable(seen));
        // After a yes, the question window stays open with its title in the current language.
        QCOMPARE(openWindow<WelcomeQuestion>()->windowTitle(),
                 catalogue.isEmpty() ? QString("Velkommen til Kavelu!")
                                     : QString("Welcome to Kavelu!"));
    } else {
        QVERIFY(!questionAtOnce);
        QVERIFY2(playerClosed >= 475 && playerClosed < 15000, qPrintable(seen));
        QVERIFY2(lectureAsked >= 950 && lectureAsked < 15000, qPrintable(seen));
        // The player must be gone before the lecture is asked for.
        QVERIFY2(playerClosed < lectureAsked, qPrintable(seen));
        QTRY_VERIFY_WITH_TIMEOUT(openWindow<LecturePlayer>(), VideoBackend::playbackSlack);
        QVERIFY(!openWindow<WelcomeQuestion>());
    }
    // Whatever the answer, the temporary copy is gone once the player has closed.
    QVERIFY(!QFileInfo::exists(copyPath()));
}

void TestWelcomePlayer::otherStatesAskNothing_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("undefined") << 0;
    QTest::newRow("stopped") << 1;
    QTest::newRow("paused") << 2;
    QTest::newRow("playing") << 3;
    QTest::newRow("buffering") << 6;
    QTest::newRow("ready") << 10;
}

void TestWelcomePlayer::otherStatesAskNothing()
{
    QFETCH(int, state);
    // The player is built directly and never shown, and finished() is called by hand with each
    // state; after 100 ms of events, no box may have appeared.
    WelcomePlayer player(menu.get());
    BoxAnswerer boxes;
    boxes.then("Nej, lær mig det");
    player.finished(state);
    QTest::qWait(100);
    QCOMPARE(boxes.seen.size(), 0);
}

void TestWelcomePlayer::closedBeforeTheEnd()
{
    QVERIFY(QFile::remove(welcomeVideo()));
    QVERIFY(QFile::copy(clips.filePath("2s.avi"), welcomeVideo()));
    BoxAnswerer boxes;
    boxes.then("Nej, lær mig det");
    menu->showWelcomePlayer();
    WelcomePlayer *player = openWindow<WelcomePlayer>();
    QVERIFY(player);
    auto *pane = player->findChild<VideoPane *>();
    // Closed once playback has passed 0.2, well before the two-second clip ends.
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.2, VideoBackend::playbackSlack);
    QVERIFY(player->close());
    // Closing removes the copy at once.
    QCOMPARE(folders->copies(), QStringList());
    // 2500 ms outlasts the two-second clip, so a question left pending by the closed player would
    // have appeared by now.
    QTest::qWait(2500);
    QCOMPARE(boxes.seen.size(), 0);
    QVERIFY(!openWindow<LecturePlayer>());
}

void TestWelcomePlayer::notAVideo()
{
    // welcome.dat is overwritten with plain text, yet the player window still opens.
    QVERIFY(LessonFixture::writeFile(welcomeVideo(), "This is a letter, not a video.\n"));
    menu->showWelcomePlayer();
    WelcomePlayer *player = openWindow<WelcomePlayer>();
    QVERIFY(player);
    QTest::qWait(1500);
    // Nothing to play and so no end: the student closes the window.
    QVERIFY(player->isVisible());
    QVERIFY(player->close());
    // Even though nothing played, closing removes the copy.
    QCOMPARE(folders->copies(), QStringList());
}

void TestWelcomePlayer::fromTheRealMenu_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("windows");
    QTest::newRow("understood, exit word")
        << "Ja, selvfølgelig"
        << "BaAj" << QStringList{"TaskChooser", "WelcomePlayer", "WelcomeQuestion"};
    QTest::newRow("understood, go-on word")
        << "Ja, selvfølgelig"
        << "ingerlaqqillanga"
        << QStringList{"TaskChooser", "WelcomePlayer", "WelcomeQuestion", "LecturePlayer"};
    QTest::newRow("not understood")
        << "Nej, lær mig det"
        << "" << QStringList{"TaskChooser", "WelcomePlayer", "LecturePlayer"};
}

void TestWelcomePlayer::fromTheRealMenu()
{
    QFETCH(QString, answer);
    QFETCH(QString, typed);
    QFETCH(QStringList, windows);
    // The real program on the demo lessons with a welcome video of a second.
    const QString lessons =
        KaveluProcess::linkDemoLessons(folders->lessons() + "/demo", {"welcome.dat"});
    // The program gets the one-second clip as its welcome video, so the question comes quickly.
    QVERIFY(QFile::copy(clips.filePath("1s.avi"), lessons + "/welcome.dat"));
    const QString config = folders->lessons() + "/config";
    KaveluProcess::knowLessons(config, lessons, "danish");
    KaveluProcess::trustCodec(config);

    // The windows stay open long enough for the lecture's 1000 ms.
    const KaveluProcess::Run run =
        KaveluProcess::runKavelu(config, {answer}, KAVELU_BINARY,
                                 {{"KAVELU_OPEN", "showWelcomePlayer"},
                                  {"KAVELU_TYPE", "WelcomeQuestion|" + typed},
                                  {"KAVELU_CLOSE_DELAY", "1500"}});
    // The exit word ends the program, as closing its windows does.
    QCOMPARE(run.status, 0);
    QStringList seen;
    // The second field of each logged window record is compared against class names, in the order
    // the windows opened.
    for (const QStringList &window : run.of("window"))
        seen << window.value(1);
    QCOMPARE(seen, windows);
    // Only the first logged box is checked: its second field must be the question's Danish title.
    QCOMPARE(run.of("box").value(0).value(1), QString("Forstået?"));
    QSettings settings(run.settingsFile, QSettings::IniFormat);
    // done_welcome is read from the program's own settings file and must be set exactly when a
    // lecture window opened.
    QCOMPARE(settings.value("done_welcome").toBool(), windows.contains("LecturePlayer"));
}

QTEST_MAIN(TestWelcomePlayer)
#include "tst_welcomeplayer.moc"
