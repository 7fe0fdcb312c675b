#include "addresssanitizer.h"
#include "boxanswerer.h"
#include "isolatedfolders.h"
#include "lectureplayer.h"
#include "lessonpathset.h"
#include "taskchooser.h"
#include "videobackend.h"
#include "videopane.h"
#include "welcomeplayer.h"
#include "welcomequestion.h"
#include "xvidtest.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <phonon/MediaObject>

#include <memory>

namespace
{

// Under the address sanitizer every allocation of the sound backend records
// its whole call stack, and a window with a media object takes a second to
// open: there the windows make fewer rounds.
#ifdef KAVELU_ADDRESS_SANITIZER
const int rounds = 10;
#else
const int rounds = 50;
#endif

// Every media object that a top-level window or the application holds.
QList<Phonon::MediaObject *> liveMedia()
{
    QList<Phonon::MediaObject *> media = qApp->findChildren<Phonon::MediaObject *>();
    for (QWidget *window : QApplication::topLevelWidgets())
        media += window->findChildren<Phonon::MediaObject *>();
    return media;
}

int playing(const QList<Phonon::MediaObject *> &media)
{
    int count = 0;
    for (Phonon::MediaObject *object : media)
        if (object->state() == Phonon::PlayingState)
            ++count;
    return count;
}

QSet<QWidget *> topLevels()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return QSet<QWidget *>(widgets.begin(), widgets.end());
}

// The one visible window that was not there before.
QWidget *newWindow(const QSet<QWidget *> &before)
{
    QWidget *found = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (before.contains(widget) || !widget->isVisible())
            continue;
        if (found)
            return nullptr;
        found = widget;
    }
    return found;
}

// Waits until a sound of the window plays. A short recording may end
// between two looks on a loaded machine: then it is started once more.
bool whilePlaying(QWidget *window)
{
    const auto media = [window] { return window->findChildren<Phonon::MediaObject *>(); };
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0)
            for (Phonon::MediaObject *object : media())
                if (object->state() == Phonon::StoppedState ||
                    object->state() == Phonon::PausedState)
                    object->play();
        if (QTest::qWaitFor([&] { return playing(media()) > 0; }, VideoBackend::playbackSlack))
            return true;
    }
    return false;
}

void freeClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestWindowLifetime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void closedWindowIsFreed_data();
    void closedWindowIsFreed();
    void codecTestIsFreed();
    void pendingStepOutlivesTheWelcomeVideo_data();
    void pendingStepOutlivesTheWelcomeVideo();

private:
    std::unique_ptr<IsolatedFolders> folders;
    std::unique_ptr<TaskChooser> menu;
};

void TestWindowLifetime::initTestCase()
{
    VideoBackend::useHeadless();
    QCoreApplication::setApplicationName(QStringLiteral("Kavelu"));
}

void TestWindowLifetime::init()
{
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
    // The word-building drills read the glosses of the chosen language.
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("danish"));
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}}, nullptr);
}

void TestWindowLifetime::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget != menu.get() && widget->isVisible())
            widget->close();
    freeClosed();
    menu.reset();
    folders.reset();
}

void TestWindowLifetime::closedWindowIsFreed_data()
{
    // The menu slot that opens the window; none for the welcome question,
    // which only the welcome video opens.
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("className");
    // The button that starts the sound of a window that waits to be asked.
    QTest::addColumn<QString>("playButton");
    const struct {
        const char *slot, *className, *playButton = "";
    } windows[] = {
        {"showPronounceOne", "PronounceOne"},
        {"showPronounceTwo", "PronounceTwo"},
        {"showWelcomeOne", "WelcomeOne"},
        {"showWelcomeTwo", "WelcomeTwo"},
        {"showHyphenOne", "HyphenOne"},
        {"showListenOne", "ListenOne"},
        {"showListenTwo", "ListenTwo"},
        {"showListenThree", "ListenThree"},
        {"showListenFour", "ListenFour"},
        {"showDialogOne", "DialogOne"},
        {"showDialogTwo", "DialogTwo"},
        {"showDialogThree", "DialogThree", "Hør spørgsmålet"},
        {"showUpdownOne", "UpdownOne"},
        {"showUpdownTwo", "UpdownTwo"},
        {"showUpdownThree", "UpdownThree"},
        {"showStructureOne", "StructureOne"},
        {"showStructureTwo", "StructureTwo"},
        {"showStructureThree", "StructureThree"},
        {"showLectureOne", "LecturePlayer"},
        {"showListenRepeatPlayer", "ListenRepeatPlayer"},
        {"showWelcomePlayer", "WelcomePlayer"},
        {"showWelcomeWords", "WelcomeWords"},
        {"", "WelcomeQuestion"},
    };
    for (const auto &window : windows)
        QTest::newRow(window.className)
            << QByteArray(window.slot) << QString(window.className) << QString(window.playButton);
}

void TestWindowLifetime::closedWindowIsFreed()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, className);
    QFETCH(QString, playButton);
    freeClosed();
    const QSet<QWidget *> windowsBefore = topLevels();
    const int widgetsBefore = QApplication::allWidgets().size();
    const int mediaBefore = liveMedia().size();

    // No box may come up: one that does would be left unanswered.
    BoxAnswerer boxes;
    boxes.then(BoxAnswerer::pressEscape);
    for (int round = 0; round < rounds; ++round) {
        const QSet<QWidget *> before = topLevels();
        if (slot.isEmpty())
            (new WelcomeQuestion(menu.get()))->show();
        else
            QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.constData()));
        QPointer<QWidget> window = newWindow(before);
        QVERIFY2(window, qPrintable(QStringLiteral("round %1").arg(round)));
        QCOMPARE(QString(window->metaObject()->className()), className);

        QList<QPointer<Phonon::MediaObject>> media;
        for (Phonon::MediaObject *object : window->findChildren<Phonon::MediaObject *>())
            media.append(object);
        // Once, the window closes while its sound is playing.
        if (round == 0 && !playButton.isEmpty()) {
            for (QPushButton *button : window->findChildren<QPushButton *>())
                if (button->text() == playButton)
                    button->click();
        }
        if (round == 0 && !media.isEmpty())
            QVERIFY(whilePlaying(window));

        QVERIFY(window->close());
        // Stopped as the window closes, before it is freed.
        QVERIFY(!window->isVisible());
        QCOMPARE(playing(window->findChildren<Phonon::MediaObject *>()), 0);

        freeClosed();
        QVERIFY2(!window, qPrintable(QStringLiteral("round %1").arg(round)));
        for (const QPointer<Phonon::MediaObject> &object : media)
            QVERIFY(!object);
    }

    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(topLevels(), windowsBefore);
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
    QCOMPARE(liveMedia().size(), mediaBefore);
    QCOMPARE(playing(liveMedia()), 0);
    // The video windows took their copies with them.
    QCOMPARE(folders->copies(), QStringList());
}

void TestWindowLifetime::codecTestIsFreed()
{
    // The first-run check runs the codec test on the stack: it goes when the
    // check moves on, and its video and its timer with it.
    const QString video = findLessonFile(menu->lessonPaths, QStringLiteral("testxvid.avi"));
    QVERIFY(!video.isEmpty());
    const int widgetsBefore = QApplication::allWidgets().size();
    const int mediaBefore = liveMedia().size();
    for (int round = 0; round < rounds; ++round) {
        QList<QPointer<Phonon::MediaObject>> media;
        {
            XvidTest test(video);
            for (Phonon::MediaObject *object : test.findChildren<Phonon::MediaObject *>())
                media.append(object);
            QCOMPARE(media.size(), 1);
            if (round == 0)
                QTRY_COMPARE_WITH_TIMEOUT(media.first()->state(), Phonon::PlayingState,
                                          VideoBackend::playbackSlack);
            // Escape, as a student leaves it.
            QTimer::singleShot(0, &test, &QDialog::reject);
            test.exec();
            QVERIFY(!test.isVisible());
            QVERIFY(media.first()->state() != Phonon::PlayingState);
        }
        QVERIFY(!media.first());
    }
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
    QCOMPARE(liveMedia().size(), mediaBefore);
}

void TestWindowLifetime::pendingStepOutlivesTheWelcomeVideo_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("next");
    QTest::newRow("understood") << "Ja, selvfølgelig"
                                << "WelcomeQuestion";
    QTest::newRow("not understood") << "Nej, lær mig det"
                                    << "LecturePlayer";
}

void TestWindowLifetime::pendingStepOutlivesTheWelcomeVideo()
{
    QFETCH(QString, answer);
    QFETCH(QString, next);
    menu->showWelcomePlayer();
    QPointer<WelcomePlayer> player;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<WelcomePlayer *>(widget))
            player = found;
    QVERIFY(player);

    // The video's end, as its pane reports it.
    BoxAnswerer boxes;
    boxes.then(answer);
    player->finished(VideoPane::MediaEnded);
    QCOMPARE(boxes.seen.size(), 1);

    // The student closes the player at once, before its own timer would; it
    // is freed, and the next step of the course still comes: the question
    // it opened stays, the lecture that it left to the menu opens later.
    QVERIFY(player->close());
    freeClosed();
    QVERIFY(!player);
    auto nextWindow = [&]() -> QWidget * {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && QString(widget->metaObject()->className()) == next)
                return widget;
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(nextWindow(), 15000);
    QCOMPARE(folders->copies().size(), next == QLatin1String("LecturePlayer") ? 1 : 0);
}

QTEST_MAIN(TestWindowLifetime)
#include "tst_windowlifetime.moc"
