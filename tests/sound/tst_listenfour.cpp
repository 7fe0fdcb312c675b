/*
 * Tests the write-what-you-heard drill, ListenFour, which is opened from a TaskChooser menu whose
 * lessons point at a new temporary folder for each test. Each test writes WAV files into
 * listening/4, asks the menu for the drill and finds the window through DrillProbe. It then types
 * answers and clicks buttons, while a BoxAnswerer answers, in queue order, the message boxes that
 * appear. init builds the folder, the menu and a ModalGuard. cleanup closes every window and fails
 * if the guard listed any unexpected dialog, so every box a test triggers must be queued on a
 * BoxAnswerer before the click that opens it.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonfixture.h"
#include "listenfour.h"
#include "listenone.h"
#include "taskchooser.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cstdlib>
#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

namespace
{

// Exact rich text of the verdict label after a right answer; it is compared whole, so any change
// in the window's markup fails judges and demoLessons.
const QString rightVerdict =
    "<center><span style='color: darkgreen;'><b>Korrekt!</b></span></center>";
// The wrong verdict keeps a literal newline inside the bold text and names no word.
const QString wrongVerdict =
    "<center><span style='color: darkred;'><b>Ikke korrekt.\nPrøv igen...</b></span></center>";

} // namespace

class TestListenFour : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all rows: standard paths switch to test locations, and closing a drill
    // window must not end the application while later tests still run.
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow_data();
    void showsWindow();
    void judges_data();
    void judges();
    void giveUp_data();
    void giveUp();
    void noRecordings();
    void demoLessons();
    void endQuestion_data();
    void endQuestion();

private:
    // Writes ima.wav plus the given files, opens the drill and returns the window, or null if a
    // write fails or the window never becomes active; callers QVERIFY the result.
    ListenFour *open(const QStringList &files);
    // The trailing slash lets a bare file name be appended directly.
    QString folder() const { return tmp->filePath("listening/4/"); }

    // Per-test lesson root; it is reset last in cleanup so the folder outlives the menu and its
    // windows.
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    // Its unexpected list must still be empty in cleanup.
    std::unique_ptr<DrillProbe::ModalGuard> guard;
};

void TestListenFour::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qApp->setQuitOnLastWindowClosed(false);
}

void TestListenFour::init()
{
    tmp.reset(new QTemporaryDir);
    // The menu is built after tmp because it takes tmp's path as its lesson folder.
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
    guard.reset(new DrillProbe::ModalGuard);
}

void TestListenFour::cleanup()
{
    // Windows are closed before the guard is checked, so dialogs raised while closing are counted
    // too.
    DrillProbe::closeAll();
    QCOMPARE(guard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

ListenFour *TestListenFour::open(const QStringList &files)
{
    // ima.wav is written in every case, so the drill always has at least one word even when files
    // is empty.
    for (const QString &file : QStringList{"ima.wav"} + files)
        if (!LessonFixture::writeWav(folder() + file))
            return nullptr;
    menu->showListenFour();
    ListenFour *window = openWindow<ListenFour>();
    // Waiting for activation makes the focus checks in showsWindow and judges meaningful.
    if (window && !QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

void TestListenFour::showsWindow_data()
{
    QTest::addColumn<QString>("catalogue"); // empty: the source texts themselves
    QTest::addColumn<QStringList>("texts");
    const QStringList danish{"Lydøvelse  1.4: Skriv hvad du hørte", "Skriv hvad du hører.",
                             "Lyt igen", "Check", "Gå til næste ord"};
    // The untranslated texts and the Danish catalogue must give the same list.
    QTest::newRow("source texts") << "" << danish;
    QTest::newRow("Danish catalogue") << "texts_da.qm" << danish;
    QTest::newRow("English catalogue")
        << "texts_en.qm"
        << QStringList{"Listening drill 1.4: Write what you heard", "Write what you hear.",
                       "Listen again", "Check", "Go to the next word"};
}

void TestListenFour::showsWindow()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QString(KAVELU_DEMO_LESSONS) + "/i18n/" + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    ListenFour *window = open({});
    QVERIFY(window);
    // Texts are compared in on-screen order; the verdict and "Giv op..." are hidden at first, so
    // they are not in the list.
    QCOMPARE(DrillProbe::visibleTexts(window), texts);
    // The line edit has focus as soon as the window shows, so typing can start at once.
    QCOMPARE(QApplication::focusWidget(), window->findChild<QLineEdit *>());
}

void TestListenFour::judges_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<bool>("isRight");

    QTest::newRow("ima") << "ima.wav"
                         << "ima" << false << true;
    // Upper and mixed case count as right, so the answer is compared without regard to letter
    // case.
    QTest::newRow("IMA") << "ima.wav"
                         << "IMA" << true << true;
    QTest::newRow("Ima") << "ima.wav"
                         << "Ima" << false << true;
    // Blanks are not trimmed: a leading or trailing blank makes the answer wrong.
    QTest::newRow("a blank after it") << "ima.wav"
                                      << "ima " << false << false;
    QTest::newRow("a blank before it") << "ima.wav"
                                       << " ima" << true << false;
    QTest::newRow("another word") << "ima.wav"
                                  << "imaq" << false << false;
    // The expected word is the file name up to its first dot: ARNAQ.WAV gives "ARNAQ", and
    // "ta.ta.wav" gives "ta", so "ta.ta" is wrong.
    QTest::newRow("ARNAQ.WAV is arnaq") << "ARNAQ.WAV"
                                        << "arnaq" << false << true;
    QTest::newRow("ta.ta.wav is ta") << "ta.ta.wav"
                                     << "ta" << false << true;
    QTest::newRow("ta.ta.wav is not ta.ta") << "ta.ta.wav"
                                            << "ta.ta" << false << false;
    // Case folding also covers æ, ø and å.
    QTest::newRow("æøå against ÆØÅ") << "sæløå.wav"
                                     << "SÆLØÅ" << true << true;
}

void TestListenFour::judges()
{
    QFETCH(QString, file);
    QFETCH(QString, answer);
    QFETCH(bool, byReturn);
    QFETCH(bool, isRight);

    ListenFour *window = open({file});
    QVERIFY(window);
    // The order of words can be shuffled, so the test steps forward until this file is current.
    QVERIFY(DrillProbe::stepTo(window, file));
    auto *edit = window->findChild<QLineEdit *>();
    QLabel *verdict = DrillProbe::verdictLabel(window);
    // Looked up before it is shown, so its visibility can be followed across both checks.
    QPushButton *giveUp = button(window, "Giv op...");

    edit->setText(answer);
    // Return in the line edit and the Check button must give the same verdict.
    if (byReturn)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        button(window, "Check")->click();
    QCOMPARE(verdict->text(), isRight ? rightVerdict : wrongVerdict);
    QVERIFY(verdict->isVisible());
    // "Giv op..." is offered only after a wrong answer.
    QCOMPARE(giveUp->isVisible(), !isRight);
    // The answer stays selected and focused, so a new attempt overwrites it.
    QCOMPARE(edit->selectedText(), answer);
    QCOMPARE(QApplication::focusWidget(), edit);

    // A right answer after a wrong one hides "Giv op..." again.
    edit->setText(QFileInfo(file).baseName());
    button(window, "Check")->click();
    QCOMPARE(verdict->text(), rightVerdict);
    QVERIFY(!giveUp->isVisible());
    // Checking never moves on: the same recording is still current after two checks.
    QCOMPARE(QFileInfo(DrillProbe::soundFile(window)).fileName(), file);
}

void TestListenFour::giveUp_data()
{
    QTest::addColumn<bool>("last");
    QTest::newRow("more words follow") << false;
    QTest::newRow("the last word") << true;
}

void TestListenFour::giveUp()
{
    QFETCH(bool, last);
    std::srand(1); // ima and nuna keep their order
    ListenFour *window = open(last ? QStringList{} : QStringList{"nuna.wav"});
    QVERIFY(window);
    // "imaa" is wrong for ima, which makes "Giv op..." appear.
    window->findChild<QLineEdit *>()->setText("imaa");
    button(window, "Check")->click();

    // Replies are queued in the order the boxes come: first the OK of the box that shows the right
    // word, then, on the last word, the answer to the end question.
    BoxAnswerer boxes;
    boxes.then("OK");
    if (last)
        boxes.then("Nej, tilbage til menuen");
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.first().title, QString("Hrhm..."));
    QCOMPARE(boxes.seen.first().text, QString("<h1>Det korrekte ord var:</h1><br>ima"));
    if (last) {
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.at(1).title, QString("Færdig!"));
        // Answering no to the end question hides the window.
        QVERIFY(!window->isVisible());
    } else {
        QCOMPARE(boxes.seen.size(), 1);
        // The window reports the resolved path of the folder, so the expected path is resolved the
        // same way.
        QCOMPARE(DrillProbe::soundFile(window), QDir(folder()).canonicalPath() + "/nuna.wav");
        // Moving on clears the answer and hides both the verdict and "Giv op...".
        QVERIFY(window->findChild<QLineEdit *>()->text().isEmpty());
        QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
        QVERIFY(!button(window, "Giv op...")->isVisible());
    }
}

void TestListenFour::noRecordings()
{
    // A file named ima.wav.txt does not count as a recording for this drill.
    QVERIFY(LessonFixture::writeWav(folder() + "ima.wav.txt"));
    // listening/1 gets valid data so that ListenOne can open at the end.
    QVERIFY(LessonFixture::writeWav(tmp->filePath("listening/1/ima.wav")));
    QVERIFY(LessonFixture::writeFile(tmp->filePath("listening/1/words.txt"), "k\tima\n"));
    QTemporaryDir work;
    // The working folder is an empty temporary one while the menu opens the drill, so nothing
    // there can supply recordings.
    const QString start = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showListenFour();
    // The error box was answered inside showListenFour, so the working folder can be restored
    // right away.
    QDir::setCurrent(start);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Data Error!"));
    QCOMPARE(boxes.seen.first().text, QString("Failed to read data files!"));
    QCOMPARE(openWindows<ListenFour>().size(), 0);

    // After the error the menu still opens another drill.
    menu->showListenOne();
    QVERIFY(openWindow<ListenOne>());
}

void TestListenFour::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("yes") << "Ja, næste øvelse";
    QTest::newRow("no") << "Nej, tilbage til menuen";
    // Escape on the end question is treated like no.
    QTest::newRow("Escape") << BoxAnswerer::pressEscape;
}

void TestListenFour::endQuestion()
{
    QFETCH(QString, answer);
    QPointer<ListenFour> window = open({});
    QVERIFY(window);

    BoxAnswerer boxes;
    boxes.then(answer);
    // Yes opens the syllable division of the welcome text, whose lessons this
    // folder lacks: its own box is answered and left to its tests.
    if (answer == "Ja, næste øvelse")
        boxes.then("OK");
    button(window, "Gå til næste ord")->click();
    QVERIFY(!boxes.seen.isEmpty());
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.first().buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    // The window may be deleted later in the event loop, so the test polls until the QPointer
    // clears.
    QTRY_VERIFY(window.isNull());
}

void TestListenFour::demoLessons()
{
    TaskChooser demo(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}}, nullptr);
    demo.showListenFour();
    QPointer<ListenFour> window = openWindow<ListenFour>();
    QVERIFY(window);
    // Every word once, then the end question.
    BoxAnswerer boxes;
    boxes.then("Nej, tilbage til menuen");
    QSet<QString> words;
    // The cap of 50 ends the loop if the drill never reaches its end question.
    while (window && window->isVisible() && words.size() < 50) {
        words.insert(DrillProbe::soundFile(window));
        // Uppercase answers work because judging ignores letter case, as the judges rows show.
        window->findChild<QLineEdit *>()->setText(
            QFileInfo(DrillProbe::soundFile(window)).baseName().toUpper());
        button(window, "Check")->click();
        QCOMPARE(DrillProbe::verdictLabel(window)->text(), rightVerdict);
        button(window, "Gå til næste ord")->click();
    }
    // Exactly one end question comes, after the last word.
    QCOMPARE(boxes.seen.size(), 1);
    // The distinct sound files show that the drill walked through the demo's words and did not
    // repeat one.
    QVERIFY(words.size() >= 6);
    QVERIFY(words.contains(QDir(KAVELU_DEMO_LESSONS "/listening/4").canonicalPath() + "/ima.wav"));
}

QTEST_MAIN(TestListenFour)
#include "tst_listenfour.moc"
