#include "boxanswerer.h"
#include "drillprobe.h"
#include "isolatedfolders.h"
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

private:
    QString welcomeVideo() const { return folders->lessons() + "/welcome.dat"; }
    QString copyPath() const
    {
        return VideoWindow::temporaryCopyPath(welcomeVideo(), QStringLiteral("-welcome.avi"));
    }

    // Made once: ffmpeg takes its time.
    QTemporaryDir clips;
    std::unique_ptr<IsolatedFolders> folders;
    std::unique_ptr<TaskChooser> menu;
};

void TestWelcomePlayer::initTestCase()
{
    VideoBackend::useHeadless();
    qApp->setQuitOnLastWindowClosed(false);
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
    DrillProbe::closeAll();
    menu.reset();
    folders.reset();
}

void TestWelcomePlayer::missingVideo()
{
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
    QCOMPARE(player->windowFlags() & VideoWindow::playerFlags(), VideoWindow::playerFlags());
    QCOMPARE(player->windowModality(), Qt::ApplicationModal);
    QCOMPARE(player->sizeHint(), QSize(1100, 680));
    QCOMPARE(player->minimumSizeHint(), QSize(1100, 680));

    // The picture alone: no seek bar, no context menu.
    auto *pane = player->findChild<VideoPane *>();
    QVERIFY(pane);
    QVERIFY(!pane->findChild<Phonon::SeekSlider *>()->isVisible());
    QCOMPARE(pane->contextMenuPolicy(), Qt::PreventContextMenu);
    QCOMPARE(folders->tempEntries(), QStringList{QFileInfo(copyPath()).fileName()});
    QTRY_VERIFY(pane->currentPosition() > 0.1);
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
    const QString en = KAVELU_DEMO_LESSONS "/i18n/texts_en.qm";
    QTest::newRow("yes") << ""
                         << "Ja, selvfølgelig" << true << danish;
    QTest::newRow("no") << ""
                        << "Nej, lær mig det" << false << danish;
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
    boxes.onSeen = [&](const BoxAnswerer::Seen &) { sinceAnswer.start(); };
    boxes.then(answer);
    sinceShown.start();
    menu->showWelcomePlayer();
    WelcomePlayer *player = openWindow<WelcomePlayer>();
    QVERIFY(player);

    // The question comes once the video has played to its end.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, 10000);
    QVERIFY(sinceShown.elapsed() >= 900);
    QCOMPARE((QStringList{boxes.seen[0].title, boxes.seen[0].text} + boxes.seen[0].buttons),
             question);

    // Watch what happens in the next one and a half seconds.
    qint64 playerClosed = -1, lectureOpened = -1, questionOpened = -1;
    while (sinceAnswer.elapsed() < 1600) {
        const qint64 now = sinceAnswer.elapsed();
        if (playerClosed < 0 && !player->isVisible())
            playerClosed = now;
        if (lectureOpened < 0 && openWindow<LecturePlayer>())
            lectureOpened = now;
        if (questionOpened < 0 && openWindow<WelcomeQuestion>())
            questionOpened = now;
        QTest::qWait(10);
    }
    const QString seen = QStringLiteral("player closed %1, lecture %2, question %3")
                             .arg(playerClosed)
                             .arg(lectureOpened)
                             .arg(questionOpened);
    if (understood) {
        QVERIFY2(questionOpened >= 0 && questionOpened < 200, qPrintable(seen));
        QVERIFY2(playerClosed >= 900 && playerClosed < 1400, qPrintable(seen));
        QVERIFY2(lectureOpened < 0, qPrintable(seen));
        QCOMPARE(openWindow<WelcomeQuestion>()->windowTitle(),
                 catalogue.isEmpty() ? QString("Velkommen til Kavelu!")
                                     : QString("Welcome to Kavelu!"));
    } else {
        QVERIFY2(playerClosed >= 450 && playerClosed < 900, qPrintable(seen));
        QVERIFY2(lectureOpened >= 950 && lectureOpened < 1500, qPrintable(seen));
        QVERIFY2(questionOpened < 0, qPrintable(seen));
    }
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
    QTRY_VERIFY(pane->currentPosition() > 0.2);
    QVERIFY(player->close());
    QCOMPARE(folders->tempEntries(), QStringList());
    QTest::qWait(2500);
    QCOMPARE(boxes.seen.size(), 0);
    QVERIFY(!openWindow<LecturePlayer>());
}

void TestWelcomePlayer::notAVideo()
{
    QVERIFY(LessonFixture::writeFile(welcomeVideo(), "This is a letter, not a video.\n"));
    menu->showWelcomePlayer();
    WelcomePlayer *player = openWindow<WelcomePlayer>();
    QVERIFY(player);
    QTest::qWait(1500);
    // Nothing to play and so no end: the student closes the window.
    QVERIFY(player->isVisible());
    QVERIFY(player->close());
    QCOMPARE(folders->tempEntries(), QStringList());
}

QTEST_MAIN(TestWelcomePlayer)
#include "tst_welcomeplayer.moc"
