/*
 * Checks that the lesson windows behave when their lessons folder is deleted while the program
 * runs. Before each test, the demo lessons are copied into isolated folders and the working folder
 * is set to an empty temporary one. The menu is then built on the copy, and each test opens a
 * window and deletes the copy. The tests expect three things: an open window keeps working, a
 * window opened afterwards gives only its one data box, and a drill led into the next exercise
 * gets that exercise's box. Cleanup undoes the setup in reverse order, so the process never stays
 * in a deleted folder.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "isolatedfolders.h"
#include "lectureplayer.h"
#include "lessonpathset.h"
#include "taskchooser.h"
#include "videobackend.h"
#include "videopane.h"
#include "welcomeplayer.h"
#include "welcomequestion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QtTest>

#include <phonon/MediaObject>

#include <memory>
#include <unistd.h>

namespace
{

// Files are hard links where the file system allows: removing the copy
// leaves the original whole, and a copy for every test row costs nothing.
bool copyFolder(const QString &from, const QString &to)
{
    // Hidden entries are included so dot files are copied too, and each directory is listed as an
    // entry of its own, so empty ones are made as well.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    // The relative path carries the tree over: from "/x/demo", the entry "/x/demo/welcome/a.txt"
    // becomes to + "/welcome/a.txt".
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        // Nothing rests on the iterator's order, because a file's parent is made before the file
        // and mkpath also succeeds on a folder that already exists.
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QDir().mkpath(QFileInfo(target).path())) {
            return false;
        } else if (::link(QFile::encodeName(path).constData(),
                          QFile::encodeName(target).constData()) != 0 &&
                   !QFile::copy(path, target)) {
            // link returns 0 on success, and only when it fails is a real copy tried. Only when
            // both fail does the walk stop with false, leaving whatever was already made.
            return false;
        }
    }
    return true;
}

// A snapshot taken before an action, for newWindows to compare against.
QSet<QWidget *> topLevels()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return QSet<QWidget *>(widgets.begin(), widgets.end());
}

// Hidden windows and message boxes are left out, so a data error box is never counted as the
// window that opened.
QList<QWidget *> newWindows(const QSet<QWidget *> &before)
{
    QList<QWidget *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (!before.contains(widget) && widget->isVisible() && !qobject_cast<QMessageBox *>(widget))
            found.append(widget);
    return found;
}

// Answers every box with Escape, as a student who only wants it gone, and
// keeps the titles of the critical ones: those say that lesson data failed.
struct AnyBox {
    AnyBox()
    {
        // One answer is queued per box to come, so up to 500 boxes raised by the clicking below
        // each get an Escape.
        for (int i = 0; i < 500; ++i)
            boxes.then(BoxAnswerer::pressEscape);
        boxes.onSeen = [this](const BoxAnswerer::Seen &seen) {
            // The active modal widget is read when a box is seen, because only the box itself
            // tells whether its icon is Critical.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->icon() == QMessageBox::Critical)
                critical.append(seen.title + QLatin1Char('|') + seen.text);
        };
    }
    BoxAnswerer boxes;
    // Each entry is "title|text", the form the expected list in openWindowStaysUsable is written
    // in.
    QStringList critical;
};

// Each menu entry that opens a window, its class, and the box it gives
// when its lesson data cannot be found: a marker file that no lessons
// folder holds leaves the working folder, where nothing is found either.
struct MenuWindow {
    // slot is invoked by name on the menu, and className is compared with the opened window's
    // meta-object name. Several structure entries open a shared class, such as showStructureFour
    // opening StructureTwo.
    const char *slot, *className, *title, *text;
};

// Both data functions draw their rows from this table, with the slot name as the row name.
const MenuWindow menuWindows[] = {
    {"showPronounceOne", "PronounceOne", "Data Error!", "Failed to read data files!"},
    {"showPronounceTwo", "PronounceTwo", "Data Error!", "Failed to read data files!"},
    {"showWelcomeOne", "WelcomeOne", "Missing Data Folder!",
     "Could not change working folder to lessons/welcome/"},
    {"showWelcomeTwo", "WelcomeTwo", "Missing Data Folder!",
     "Could not change working folder to lessons/welcome/"},
    {"showHyphenOne", "HyphenOne", "Data Error!", "Failed to read data files!"},
    {"showListenOne", "ListenOne", "Missing Data!", "Could not find words.txt!"},
    {"showListenTwo", "ListenTwo", "Data Error!", "Failed to read data files!"},
    {"showListenThree", "ListenThree", "Data Error!", "Failed to read data files!"},
    {"showListenFour", "ListenFour", "Data Error!", "Failed to read data files!"},
    {"showDialogOne", "DialogOne", "Missing Data!", "Could not find ./dialogue/greenlandic.txt"},
    {"showDialogTwo", "DialogTwo", "Missing Data!", "Could not find ./dialogue/greenlandic.txt"},
    {"showDialogThree", "DialogThree", "Missing Data!",
     "Could not find ./dialogue/greenlandic.txt"},
    {"showUpdownOne", "UpdownOne", "Missing Data!", "Data files missing from lessons/updown/"},
    {"showUpdownTwo", "UpdownTwo", "Missing Data!", "Data files missing from lessons/updown/"},
    {"showUpdownThree", "UpdownThree", "Missing Data!", "Data files missing from lessons/updown/"},
    {"showStructureOne", "StructureOne", "Missing Data!",
     "Data files missing from lessons/structure/"},
    {"showStructureTwo", "StructureTwo", "Missing Data!",
     "Data files missing from lessons/structure/"},
    {"showStructureThree", "StructureThree", "Missing Data!",
     "Data files missing from lessons/structure/"},
    {"showStructureFour", "StructureTwo", "Missing Data!",
     "Data files missing from lessons/structure/"},
    {"showStructureFive", "StructureThree", "Missing Data!",
     "Data files missing from lessons/structure/"},
    {"showStructureSix", "StructureTwo", "Missing Data!",
     "Data files missing from lessons/structure/"},
    {"showStructureSeven", "StructureThree", "Missing Data!",
     "Data files missing from lessons/structure/"},
    {"showLectureOne", "LecturePlayer", "Missing Lecture Data!", "Could not locate lecture.dat!"},
    {"showLectureFiveTwo", "LecturePlayer", "Missing Lecture Data!",
     "Could not locate lecture.dat!"},
    {"showListenRepeatPlayer", "ListenRepeatPlayer", "Missing Data!",
     "Data files missing from lessons/repeat/"},
    {"showWelcomePlayer", "WelcomePlayer", "Missing Welcome Data!",
     "Could not locate welcome.dat!"},
    {"showWelcomeWords", "WelcomeWords", "Missing Welcome Data!", "Could not locate welcome.dat!"},
};

} // namespace

class TestLessonFolderLoss : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openWindowStaysUsable_data();
    void openWindowStaysUsable();
    void laterWindowFails_data();
    void laterWindowFails();
    void nextStepFailsWithItsBox_data();
    void nextStepFailsWithItsBox();
    void welcomeVideoEndsOnAMissingLecture();

private:
    void removeLessons();

    // Owns the copied lessons folder, which removeLessons deletes in the middle of a test.
    std::unique_ptr<IsolatedFolders> folders;
    std::unique_ptr<TaskChooser> menu;
    // The program's working folder: empty, as the student's would be.
    std::unique_ptr<QTemporaryDir> working;
    // Restored in cleanup before the temporary working folder is deleted.
    QString savedWorking;
};

// Headless video lets the players run in the test, and the application name is set before init
// first uses QSettings.
void TestLessonFolderLoss::initTestCase()
{
    VideoBackend::useHeadless();
    QCoreApplication::setApplicationName(QStringLiteral("Kavelu"));
    savedWorking = QDir::currentPath();
}

void TestLessonFolderLoss::init()
{
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("danish"));
    // The copy, not the demo folder, is what the tests delete.
    QVERIFY(copyFolder(KAVELU_DEMO_LESSONS, folders->lessons()));
    working = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(working->path()));
    // Built last, after the working folder has become the empty temporary one.
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, folders->lessons()}}, nullptr);
}

// Drill windows close while the menu still exists, and the working folder is switched back before
// its temporary folder goes; the isolated folders go last.
void TestLessonFolderLoss::cleanup()
{
    DrillProbe::closeAll();
    menu.reset();
    QDir::setCurrent(savedWorking);
    working.reset();
    folders.reset();
}

void TestLessonFolderLoss::removeLessons()
{
    QVERIFY(QDir(folders->lessons()).removeRecursively());
    QVERIFY(!QFileInfo::exists(folders->lessons()));
}

// The extra row has an empty slot, which openWindowStaysUsable reads as building a WelcomeQuestion
// directly instead of calling the menu.
void TestLessonFolderLoss::openWindowStaysUsable_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("className");
    for (const MenuWindow &window : menuWindows)
        QTest::newRow(window.slot) << QByteArray(window.slot) << QString(window.className);
    QTest::newRow("welcome question") << QByteArray() << QString("WelcomeQuestion");
}

void TestLessonFolderLoss::openWindowStaysUsable()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, className);
    const QSet<QWidget *> before = topLevels();
    if (slot.isEmpty())
        (new WelcomeQuestion(menu.get()))->show();
    else
        QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.constData()));
    const QList<QWidget *> opened = newWindows(before);
    // Exactly one new visible window must open, or the class check below would be comparing the
    // wrong window.
    QCOMPARE(opened.size(), 1);
    // A guarded pointer turns null if any click deletes the window, which every later step checks.
    QPointer<QWidget> window = opened.first();
    QCOMPARE(QString(window->metaObject()->className()), className);

    // The folder goes only after the window has opened, so the window has already loaded what it
    // reads at start.
    removeLessons();

    // A student who tries everything: types into every answer, presses every
    // button, and plays every sound again, a few times over.
    AnyBox any;
    // Three passes at most, stopping early once the window is gone.
    for (int pass = 0; pass < 3 && window; ++pass) {
        // Editors are gathered as guarded pointers before any typing, since typing or Return can
        // delete them.
        QList<QPointer<QWidget>> editors;
        for (QWidget *editor : window->findChildren<QWidget *>())
            if (qobject_cast<QLineEdit *>(editor) || qobject_cast<QTextEdit *>(editor) ||
                qobject_cast<QPlainTextEdit *>(editor))
                editors.append(editor);
        for (const QPointer<QWidget> &editor : editors) {
            if (!window || !editor || !editor->isVisible() || !editor->isEnabled())
                continue;
            QTest::keyClicks(editor, QStringLiteral("ap"));
            // Return goes only to line edits, where it submits the answer.
            if (editor && qobject_cast<QLineEdit *>(editor))
                QTest::keyClick(editor, Qt::Key_Return);
        }
        // Buttons are gathered first for the same reason, since a click can destroy or rebuild the
        // window's children.
        QList<QPointer<QAbstractButton>> buttons;
        if (window)
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
                buttons.append(button);
        for (const QPointer<QAbstractButton> &button : buttons) {
            if (!window || !button || !button->isVisible() || !button->isEnabled())
                continue;
            button->click();
        }
        // The wait lets timers and queued events from the clicks run before the next pass.
        QTest::qWait(100);
    }
    // The videos play on from their temporary copies; further on, the
    // lecture's slides are gone.
    if (window && window->findChild<VideoPane *>()) {
        // Seeking halfway moves each seekable video past its start, and media that cannot seek are
        // left as they are.
        for (Phonon::MediaObject *media : window->findChildren<Phonon::MediaObject *>())
            if (media->isSeekable())
                media->seek(media->totalTime() / 2);
        QTest::qWait(1500);
    }
    // Nothing that the window does asks for its lesson data again; the
    // question's help opens the first lecture, which is gone.
    const QStringList expected =
        className == QLatin1String("WelcomeQuestion")
            ? QStringList{"Missing Lecture Data!|Could not locate lecture.dat!"}
            : QStringList();
    // Any critical box other than the expected one means the window looked for its lesson data
    // again.
    QCOMPARE(any.critical, expected);

    // A sound whose file has gone does not play.
    if (window) {
        // The short wait lets playback states settle before they are read.
        QTest::qWait(300);
        for (Phonon::MediaObject *media : window->findChildren<Phonon::MediaObject *>()) {
            // Sources that are not local files give an empty path and are skipped.
            const QString file = media->currentSource().url().toLocalFile();
            if (!file.isEmpty() && !QFileInfo::exists(file))
                QVERIFY2(media->state() != Phonon::PlayingState, qPrintable(file));
        }
        // close returns true only when the window accepts the close.
        QVERIFY(window->close());
    }
}

// Same table as openWindowStaysUsable, without the welcome question row.
void TestLessonFolderLoss::laterWindowFails_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    for (const MenuWindow &window : menuWindows)
        QTest::newRow(window.slot)
            << QByteArray(window.slot) << QString(window.title) << QString(window.text);
}

void TestLessonFolderLoss::laterWindowFails()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // A window open while the folder goes.
    menu->showListenOne();
    removeLessons();

    AnyBox any;
    const QSet<QWidget *> before = topLevels();
    QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.constData()));
    // The failing window must not stay open behind its box.
    QCOMPARE(newWindows(before), QList<QWidget *>());
    QCOMPARE(any.boxes.seen.size(), 1);
    // Exactly one box is shown, and it is the critical one.
    QCOMPARE(any.critical.size(), 1);
    QCOMPARE(any.boxes.seen[0].title, title);
    QCOMPARE(any.boxes.seen[0].text, text);
}

void TestLessonFolderLoss::nextStepFailsWithItsBox_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("nextButton");
    // The next window's box.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Each row gives the menu slot, the label of the button that moves to the next word or
    // dialogue, and the box the next exercise shows.
    QTest::newRow("listening") << QByteArray("showListenOne") << "Gå til næste ord"
                               << "Data Error!"
                               << "Failed to read data files!";
    QTest::newRow("dialogue") << QByteArray("showDialogOne") << "Næste dialog"
                              << "Missing Data!"
                              << "Could not find ./dialogue/greenlandic.txt";
    QTest::newRow("word building") << QByteArray("showUpdownOne") << "Gå til næste ord"
                                   << "Missing Data!"
                                   << "Data files missing from lessons/updown/";
    QTest::newRow("structure") << QByteArray("showStructureOne") << "Gå til næste ord"
                               << "Missing Data!"
                               << "Data files missing from lessons/structure/";
}

void TestLessonFolderLoss::nextStepFailsWithItsBox()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, nextButton);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const QSet<QWidget *> before = topLevels();
    QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.constData()));
    QCOMPARE(newWindows(before).size(), 1);
    QPointer<QWidget> window = newWindows(before).first();
    removeLessons();

    // To the end, and yes to the next exercise.
    BoxAnswerer boxes;
    // The first box is answered with "Ja, næste øvelse" and the second with OK.
    boxes.then(QStringLiteral("Ja, næste øvelse")).then(QStringLiteral("OK"));
    // At most 200 clicks; the loop ends once the window is hidden or deleted.
    for (int step = 0; step < 200 && window && window->isVisible(); ++step) {
        QPushButton *next = DrillProbe::button(window, nextButton);
        // The next button must exist at every step, or the drill has left its usual flow.
        QVERIFY(next);
        next->click();
    }
    QCOMPARE(boxes.seen.size(), 2);
    // The drill's own end box must come before the next exercise's box.
    QCOMPARE(boxes.seen[0].title, QString("Færdig!"));
    QCOMPARE(boxes.seen[1].title, title);
    QCOMPARE(boxes.seen[1].text, text);
    // The window that asked closes as usual and goes; nothing else opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QCOMPARE(newWindows(before), QList<QWidget *>());
}

void TestLessonFolderLoss::welcomeVideoEndsOnAMissingLecture()
{
    menu->showWelcomePlayer();
    // Returns the open WelcomePlayer, if there is one.
    QPointer<WelcomePlayer> player = DrillProbe::openWindow<WelcomePlayer>();
    QVERIFY(player);
    removeLessons();

    // The menu asks for the first lecture after the player has gone.
    BoxAnswerer boxes;
    // The first box is answered with "Nej, lær mig det", which leads to the lecture, and the
    // lecture's box with OK.
    boxes.then(QStringLiteral("Nej, lær mig det")).then(QStringLiteral("OK"));
    // Ending the video is simulated by calling the finished handler directly with MediaEnded.
    player->finished(VideoPane::MediaEnded);
    // Events are processed for up to 15 seconds until both boxes have been seen.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 2, 15000);
    QVERIFY(!player);
    QCOMPARE(boxes.seen[1].title, QString("Missing Lecture Data!"));
    QCOMPARE(boxes.seen[1].text, QString("Could not locate lecture.dat!"));
    // The missing lecture must leave no LecturePlayer open.
    QCOMPARE(DrillProbe::openWindows<LecturePlayer>(), QList<LecturePlayer *>());
}

QTEST_MAIN(TestLessonFolderLoss)
#include "tst_lessonfolderloss.moc"
