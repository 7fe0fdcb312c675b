/*
 * Drives the listen-and-repeat player window through a TaskChooser menu on a headless video
 * backend and checks it from the outside. Two short videos are generated once, and before each
 * case a fresh isolated lessons tree is made, into which the speaker and presenter videos are
 * copied as repeat/vimo.dat and repeat/sanuvek.dat. The cases open players and check several
 * things: the refusal box when data is missing, the translated layout, the speaker-then-presenter
 * playback chain, what the replay buttons do, and how long the temporary .avi copies live. Which
 * video is loaded is read through DrillProbe::soundFile. cleanup must close and delete every
 * player before the menu and folders are torn down.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "isolatedfolders.h"
#include "lessonfixture.h"
#include "listenrepeatplayer.h"
#include "stderrcapture.h"
#include "taskchooser.h"
#include "videobackend.h"
#include "videopane.h"
#include "videowindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <phonon/MediaObject>

#include <memory>

namespace
{

// Finds every open player by scanning top-level widgets, because showListenRepeatPlayer hands back
// no pointer. The list is empty when no player window exists.
QList<ListenRepeatPlayer *> players()
{
    QList<ListenRepeatPlayer *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *player = qobject_cast<ListenRepeatPlayer *>(widget))
            found.append(player);
    return found;
}

// Looks buttons up by their exact visible text, so a lookup by a Danish label only matches while
// no translator is installed. Returns nullptr when nothing matches.
QPushButton *button(QWidget *window, const QString &text)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

// Each private slot is one case. initTestCase runs once, and init and cleanup wrap every case, so
// the folders and menu members are per-case while the generated videos last for the whole run.
class TestListenRepeatPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refuses_data();
    void refuses();
    void frame_data();
    void frame();
    void presenterFollowsTheSpeaker();
    void vimoAgainDuringTheFirstPlay();
    void onceThePresenterPlayedEachButtonPlaysAlone();
    void closingRemovesBothCopies();
    void secondCopyFailsFirstIsNotLeft();
    void twoWindowsShareTheirCopies();
    void folderWhoseNameHoldsVimoDat();
    void playsTheDemoVideos();

private:
    // Builds lessons/repeat and optionally copies in each source video under the .dat name the
    // player looks for. The refuses rows pass false to leave one of them out.
    void makeRepeat(const QString &lessons, bool vimo, bool sanuvek);
    // Returns nullptr when the menu refuses to open the window, as the refusal and copy-failure
    // cases expect.
    ListenRepeatPlayer *open();
    // The copy that the window's player has loaded, by its suffix.
    QString loaded(ListenRepeatPlayer *player) const;

    // Holds the two generated source videos for the whole run; the directory is deleted with the
    // test object.
    QTemporaryDir videos;
    QString speakerVideo;   // 1 second
    QString presenterVideo; // 1.5 seconds
    // Recreated in init so temporary copies and entries from one case cannot be counted in the
    // next.
    std::unique_ptr<IsolatedFolders> folders;
    std::unique_ptr<TaskChooser> menu;
};

// The headless backend is selected before any window or media object exists. The two videos get
// different lengths and colours, so the speaker and presenter clips differ in content.
void TestListenRepeatPlayer::initTestCase()
{
    VideoBackend::useHeadless();
    QCoreApplication::setApplicationName(QStringLiteral("Kavelu"));
    speakerVideo = videos.filePath(QStringLiteral("vimo.avi"));
    presenterVideo = videos.filePath(QStringLiteral("sanuvek.avi"));
    QVERIFY(LessonFixture::makeVideo(speakerVideo, 1, QStringLiteral("red")));
    QVERIFY(LessonFixture::makeVideo(presenterVideo, 1.5, QStringLiteral("green")));
}

// The menu is built over the freshly made lessons folder, so each case sees only the files it
// creates.
void TestListenRepeatPlayer::init()
{
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, folders->lessons()}}, nullptr);
}

// Players go first because closing one removes its temporary copies, as closingRemovesBothCopies
// shows. The folders are reset last, after nothing refers to them.
void TestListenRepeatPlayer::cleanup()
{
    for (ListenRepeatPlayer *player : players()) {
        player->close();
        delete player;
    }
    menu.reset();
    folders.reset();
}

void TestListenRepeatPlayer::makeRepeat(const QString &lessons, bool vimo, bool sanuvek)
{
    QVERIFY(QDir().mkpath(lessons + QStringLiteral("/repeat")));
    if (vimo)
        QVERIFY(QFile::copy(speakerVideo, lessons + QStringLiteral("/repeat/vimo.dat")));
    if (sanuvek)
        QVERIFY(QFile::copy(presenterVideo, lessons + QStringLiteral("/repeat/sanuvek.dat")));
}

ListenRepeatPlayer *TestListenRepeatPlayer::open()
{
    return menu->openWindow<ListenRepeatPlayer>(menu.get());
}

// Maps the path DrillProbe reports to a role by its suffix. For example, a path ending in
// "-vimo.avi" gives "speaker". Any other path is returned unchanged, so a failed comparison prints
// it.
QString TestListenRepeatPlayer::loaded(ListenRepeatPlayer *player) const
{
    const QString file = DrillProbe::soundFile(player);
    if (file.endsWith(QLatin1String("-vimo.avi")))
        return QStringLiteral("speaker");
    if (file.endsWith(QLatin1String("-sanuvek.avi")))
        return QStringLiteral("presenter");
    return file;
}

// Each row leaves the data incomplete in a different way: no repeat folder at all, or only one of
// the two files.
void TestListenRepeatPlayer::refuses_data()
{
    QTest::addColumn<bool>("repeatFolder");
    QTest::addColumn<bool>("vimo");
    QTest::addColumn<bool>("sanuvek");
    QTest::newRow("no repeat folder") << false << false << false;
    QTest::newRow("only vimo.dat") << true << true << false;
    QTest::newRow("only sanuvek.dat") << true << false << true;
}

// One queued "OK" answers the expected box. The case then requires that exactly one box appeared,
// that no player or VideoPane survived the refusal, and that nothing was left in the temporary
// folder.
void TestListenRepeatPlayer::refuses()
{
    QFETCH(bool, repeatFolder);
    QFETCH(bool, vimo);
    QFETCH(bool, sanuvek);
    if (repeatFolder)
        makeRepeat(folders->lessons(), vimo, sanuvek);

    BoxAnswerer boxes;
    boxes.then(QStringLiteral("OK"));
    QCOMPARE(open(), nullptr);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Missing Data!"));
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Data files missing from lessons/repeat/"));
    QCOMPARE(boxes.seen[0].buttons, QStringList{"OK"});
    QVERIFY(players().isEmpty());
    for (QWidget *widget : QApplication::allWidgets())
        QVERIFY(!qobject_cast<VideoPane *>(widget));
    QCOMPARE(folders->tempEntries(), QStringList());
}

// The Danish row loads no catalogue, so the untranslated source strings are Danish. The English
// row loads texts_en.qm from the demo lessons.
void TestListenRepeatPlayer::frame_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("vimoButton");
    QTest::addColumn<QString>("sanuButton");
    QTest::addColumn<QString>("note");
    QTest::newRow("Danish") << QString() << "Lyt, forstå, gentag"
                            << "Se Vimo igen"
                            << "Se Sanuvek igen"
                            << "<b>Bemærk</b>: Sanuvek bruger en form du ikke har lært endnu. I "
                               "sidste ord siger hun <i>najugaqarlunga</i> i stedet for "
                               "<i>najugaqarpunga</i>. På dette sted betyder de to ord præcis det "
                               "samme, så lad være med at tænke for meget over det.";
    QTest::newRow("English") << "texts_en.qm"
                             << "Listen, understand, repeat"
                             << "Watch Vimo again"
                             << "Watch Sanuvek again"
                             << "<b>Note</b>: Sanuvek uses a form you have not learnt yet. In the "
                                "last word she says <i>najugaqarlunga</i> instead of "
                                "<i>najugaqarpunga</i>. Here the two words mean exactly the same, "
                                "so do not think too much about it.";
}

// The translator is removed straight after the window is shown, yet the English texts must still
// match. This requires every text to be set while the window is being built.
void TestListenRepeatPlayer::frame()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, title);
    QFETCH(QString, vimoButton);
    QFETCH(QString, sanuButton);
    QFETCH(QString, note);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(KAVELU_DEMO_LESSONS "/i18n/") + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    makeRepeat(folders->lessons(), true, true);
    // Opened through the menu's own entry point, so the player is found afterwards with players().
    menu->showListenRepeatPlayer();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(players().size(), 1);
    ListenRepeatPlayer *player = players().first();
    QVERIFY(player->isVisible());
    QCOMPARE(player->windowTitle(), title);
    // The system-menu hint is masked off so the flags match playerFlags whether or not that hint
    // is present.
    QCOMPARE(player->windowFlags() & ~Qt::WindowSystemMenuHint, VideoWindow::playerFlags());
    QCOMPARE(player->windowModality(), Qt::NonModal);
    // Both size hints are fixed at 1100 by 680, and the window and its column have no margins.
    QCOMPARE(player->sizeHint(), QSize(1100, 680));
    QCOMPARE(player->minimumSizeHint(), QSize(1100, 680));
    QCOMPARE(player->contentsMargins(), QMargins());

    // The expected layout is a VideoPane above a row holding the two replay buttons, a
    // word-wrapped note and a trailing spacer, in that order.
    auto *column = qobject_cast<QVBoxLayout *>(player->layout());
    QVERIFY(column);
    QCOMPARE(column->contentsMargins(), QMargins());
    QVERIFY(qobject_cast<VideoPane *>(column->itemAt(0)->widget()));
    auto *row = qobject_cast<QHBoxLayout *>(column->itemAt(1)->layout());
    QVERIFY(row);
    QCOMPARE(qobject_cast<QPushButton *>(row->itemAt(0)->widget())->text(), vimoButton);
    QCOMPARE(qobject_cast<QPushButton *>(row->itemAt(1)->widget())->text(), sanuButton);
    auto *label = qobject_cast<QLabel *>(row->itemAt(2)->widget());
    QVERIFY(label);
    QCOMPARE(label->text(), note);
    QVERIFY(label->wordWrap());
    QVERIFY(row->itemAt(3)->spacerItem());
    QTRY_COMPARE_WITH_TIMEOUT(player->findChild<Phonon::MediaObject *>()->state(),
                              Phonon::PlayingState, VideoBackend::playbackSlack);
    QCOMPARE(loaded(player), QStringLiteral("speaker"));
}

// After the speaker clip ends, the same clip stays loaded for a short while before the presenter
// clip replaces it and plays. When the presenter clip ends, nothing further starts.
void TestListenRepeatPlayer::presenterFollowsTheSpeaker()
{
    makeRepeat(folders->lessons(), true, true);
    ListenRepeatPlayer *player = open();
    QVERIFY(player);
    auto *pane = player->findChild<VideoPane *>();
    auto *media = player->findChild<Phonon::MediaObject *>();
    QSignalSpy states(pane, SIGNAL(PlayStateChange(int)));
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    QCOMPARE(loaded(player), QStringLiteral("speaker"));

    QTRY_VERIFY_WITH_TIMEOUT(states.contains({int(VideoPane::MediaEnded)}),
                             VideoBackend::playbackSlack);
    // A quarter of a second later, not at once.
    QTest::qWait(100);
    QCOMPARE(loaded(player), QStringLiteral("speaker"));
    QTRY_COMPARE_WITH_TIMEOUT(loaded(player), QStringLiteral("presenter"),
                              VideoBackend::playbackSlack);
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);

    // The presenter's end starts nothing.
    states.clear();
    QTRY_VERIFY_WITH_TIMEOUT(states.contains({int(VideoPane::MediaEnded)}),
                             VideoBackend::playbackSlack);
    // Half a second of quiet shows that no further clip is chained after the presenter.
    QTest::qWait(500);
    QCOMPARE(loaded(player), QStringLiteral("presenter"));
    QVERIFY(media->state() != Phonon::PlayingState);
}

// Pressing the speaker button midway restarts the speaker near the start, below 0.4, and the
// automatic switch to the presenter still happens when that replay ends.
void TestListenRepeatPlayer::vimoAgainDuringTheFirstPlay()
{
    makeRepeat(folders->lessons(), true, true);
    ListenRepeatPlayer *player = open();
    QVERIFY(player);
    auto *pane = player->findChild<VideoPane *>();
    auto *media = player->findChild<Phonon::MediaObject *>();
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.5, VideoBackend::playbackSlack);

    button(player, QStringLiteral("Se Vimo igen"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    QVERIFY(pane->currentPosition() < 0.4);
    QCOMPARE(loaded(player), QStringLiteral("speaker"));
    QTRY_COMPARE_WITH_TIMEOUT(loaded(player), QStringLiteral("presenter"),
                              VideoBackend::playbackSlack);
}

// A button press loads its clip at once; the comparisons run before any event processing. After
// the presenter has been played, the speaker's end no longer chains on, so the speaker stays
// loaded and stopped.
void TestListenRepeatPlayer::onceThePresenterPlayedEachButtonPlaysAlone()
{
    makeRepeat(folders->lessons(), true, true);
    ListenRepeatPlayer *player = open();
    QVERIFY(player);
    auto *pane = player->findChild<VideoPane *>();
    auto *media = player->findChild<Phonon::MediaObject *>();
    QSignalSpy states(pane, SIGNAL(PlayStateChange(int)));
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);

    button(player, QStringLiteral("Se Sanuvek igen"))->click();
    QCOMPARE(loaded(player), QStringLiteral("presenter"));
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);

    button(player, QStringLiteral("Se Vimo igen"))->click();
    QCOMPARE(loaded(player), QStringLiteral("speaker"));
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    states.clear();
    QTRY_VERIFY_WITH_TIMEOUT(states.contains({int(VideoPane::MediaEnded)}),
                             VideoBackend::playbackSlack);
    QTest::qWait(500);
    QCOMPARE(loaded(player), QStringLiteral("speaker"));
    QVERIFY(media->state() != Phonon::PlayingState);
}

// The directory keeps a "/./" segment, and the copy names derived from it must still equal the
// ones the player creates. Both names are sorted because copies() is compared as a sorted list.
void TestListenRepeatPlayer::closingRemovesBothCopies()
{
    makeRepeat(folders->lessons(), true, true);
    const QString dir = folders->lessons() + QStringLiteral("/./repeat/");
    const QString speakerCopy = VideoWindow::temporaryCopyPath(
        QDir(dir).absoluteFilePath(QStringLiteral("vimo.dat")), QStringLiteral("-vimo.avi"));
    const QString presenterCopy = VideoWindow::temporaryCopyPath(
        QDir(dir).absoluteFilePath(QStringLiteral("sanuvek.dat")), QStringLiteral("-sanuvek.avi"));
    QStringList both{QFileInfo(speakerCopy).fileName(), QFileInfo(presenterCopy).fileName()};
    both.sort();

    ListenRepeatPlayer *player = open();
    QVERIFY(player);
    QCOMPARE(folders->copies(), both);
    // The presenter copy must be a byte-for-byte duplicate of its source video.
    QFile copy(presenterCopy), original(presenterVideo);
    QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
    copy.close();

    // The guarded pointer becomes null once the window is really deleted, which happens only after
    // the deferred delete is processed.
    QPointer<ListenRepeatPlayer> closed = player;
    QVERIFY(player->close());
    // The copies are removed as soon as close returns, before the window object is freed.
    QCOMPARE(folders->copies(), QStringList());
    // Once control is back in the event loop the window is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    // Reopening after the deletion recreates both copies under the same names.
    QVERIFY(open());
    QCOMPARE(folders->copies(), both);
}

// Making sanuvek.dat a directory makes its copy fail after vimo.dat has been copied. The open must
// then fail quietly, with only the stderr line, no box, and the first copy removed.
void TestListenRepeatPlayer::secondCopyFailsFirstIsNotLeft()
{
    makeRepeat(folders->lessons(), true, false);
    QVERIFY(QDir().mkpath(folders->lessons() + QStringLiteral("/repeat/sanuvek.dat")));
    BoxAnswerer boxes;
    ListenRepeatPlayer *player = nullptr;
    const QByteArray console = captureStderr([&] { player = open(); });
    QCOMPARE(player, nullptr);
    QCOMPARE(console, QByteArray("Write failed at offsets 0, 0\n"));
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(folders->copies(), QStringList());
}

// Two windows over the same lessons share one pair of copies, so there are 2 files, not 4. The
// pair survives until the last window closes.
void TestListenRepeatPlayer::twoWindowsShareTheirCopies()
{
    makeRepeat(folders->lessons(), true, true);
    ListenRepeatPlayer *first = open();
    ListenRepeatPlayer *second = open();
    QVERIFY(first && second);
    QCOMPARE(folders->copies().size(), 2);

    // Closing either leaves the other both its videos.
    QVERIFY(first->close());
    QCOMPARE(folders->copies().size(), 2);
    auto *pane = second->findChild<VideoPane *>();
    auto *media = second->findChild<Phonon::MediaObject *>();
    for (const QString &again :
         {QStringLiteral("Se Sanuvek igen"), QStringLiteral("Se Vimo igen")}) {
        button(second, again)->click();
        // Requiring a position past 0.2 makes the second window really play each clip, not just
        // enter the playing state.
        QTRY_VERIFY_WITH_TIMEOUT(media->state() == Phonon::PlayingState &&
                                     pane->currentPosition() > 0.2,
                                 VideoBackend::playbackSlack);
    }
    // The loop ends on the speaker button, so the speaker is what stays loaded.
    QCOMPARE(loaded(second), QStringLiteral("speaker"));

    QVERIFY(second->close());
    QCOMPARE(folders->copies(), QStringList());
}

// Here the lessons folder's own name contains "vimo.dat". The player must still find both files,
// show no box and start playing.
void TestListenRepeatPlayer::folderWhoseNameHoldsVimoDat()
{
    // Only the file name is taken off the path found, not every "vimo.dat" in it.
    const QString lessons = folders->lessons() + QStringLiteral("/vimo.dat-lessons");
    makeRepeat(lessons, true, true);
    // The menu from init is replaced by one rooted at the new lessons path.
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, lessons}}, nullptr);
    BoxAnswerer boxes;
    boxes.then(QStringLiteral("OK"));
    ListenRepeatPlayer *player = open();
    QVERIFY(player);
    QVERIFY(boxes.seen.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(player->findChild<Phonon::MediaObject *>()->state(),
                              Phonon::PlayingState, VideoBackend::playbackSlack);
}

// Runs against the shipped demo lessons instead of the generated clips, and checks that the
// speaker-to-presenter switch also happens on those videos.
void TestListenRepeatPlayer::playsTheDemoVideos()
{
    const QString lessons = QStringLiteral(KAVELU_DEMO_LESSONS);
    QVERIFY(QFileInfo::exists(lessons + QStringLiteral("/repeat/vimo.dat")));
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, lessons}}, nullptr);
    menu->showListenRepeatPlayer();
    QCOMPARE(players().size(), 1);
    ListenRepeatPlayer *player = players().first();
    auto *pane = player->findChild<VideoPane *>();
    auto *media = player->findChild<Phonon::MediaObject *>();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.5, VideoBackend::playbackSlack);
    QCOMPARE(loaded(player), QStringLiteral("speaker"));

    // Near the speaker's end, then on to the presenter by itself.
    media->seek(qint64(media->totalTime() - 800));
    QTRY_COMPARE_WITH_TIMEOUT(loaded(player), QStringLiteral("presenter"),
                              VideoBackend::playbackSlack);
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, VideoBackend::playbackSlack);
    QTRY_VERIFY_WITH_TIMEOUT(pane->currentPosition() > 0.5, VideoBackend::playbackSlack);
}

// Generates main to run every private slot in declaration order. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestListenRepeatPlayer)
#include "tst_listenrepeatplayer.moc"
