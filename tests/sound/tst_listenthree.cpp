/*
 * Opens the listening drill 1.3 window through the menu, using recordings written into a fresh
 * temporary lessons folder, and checks it. The checks cover its texts in three catalogues, the
 * verdict for each answer, the data error when its folder is missing, the end question with its
 * PDF offer, and a full pass through the demo lessons. init gives each slot its own folder, menu
 * and modal guard. cleanup closes every window and fails the slot if the guard listed any
 * unexpected box. The verdict strings below are compared character for character with the verdict
 * label's text.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonfixture.h"
#include "listenfour.h"
#include "listenthree.h"
#include "taskchooser.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

namespace
{

// Builds the exact HTML the verdict label holds after a right answer. The word is the file name up
// to its first dot, so ta.ta.wav gives "ta".
QString rightVerdict(const QString &word)
{
    return "<center><span style='color: darkgreen;'><b>Korrekt!\nOrdet var: " + word +
           "</b></span></center>";
}

// A wrong answer names no word. The answers slot shows the recording stays put, so another answer
// can follow on the same word.
const QString wrongVerdict =
    "<center><span style='color: darkred;'><b>Ikke korrekt.\nPrøv igen...</b></span></center>";

} // namespace

class TestListenThree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow_data();
    void showsWindow();
    void answers_data();
    void answers();
    void noRecordings();
    void demoLessons();
    void endQuestion_data();
    void endQuestion();

private:
    // This drill's folder inside the temporary root. The trailing slash lets callers append a file
    // name directly.
    QString folder() const { return tmp->filePath("listening/3/"); }

    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    std::unique_ptr<DrillProbe::ModalGuard> guard;
};

void TestListenThree::initTestCase()
{
    // Test mode points QStandardPaths at test locations. Keeping the application alive after its
    // last window closes lets slots close drill windows without ending the run.
    QStandardPaths::setTestModeEnabled(true);
    qApp->setQuitOnLastWindowClosed(false);
}

void TestListenThree::init()
{
    // A new temporary root per slot means files written for one row never show up as recordings in
    // the next.
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
    guard.reset(new DrillProbe::ModalGuard);
}

void TestListenThree::cleanup()
{
    // Windows are closed before the guard is checked, so a box raised while closing is counted
    // too. The menu is then destroyed before the folder it was given.
    DrillProbe::closeAll();
    QCOMPARE(guard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

void TestListenThree::showsWindow_data()
{
    QTest::addColumn<QString>("catalogue"); // empty: the source texts themselves
    QTest::addColumn<QStringList>("texts");
    // Texts are compared exactly and in order, including the double space after the drill name.
    const QStringList danish{"Lydøvelse  1.3: tt eller ts eller t",
                             "Lyt og svar om ordet indeholder 'tt' eller 'ts' eller kun 't'.",
                             "Lyt igen",
                             "Har tt",
                             "Har ts",
                             "Har kun t",
                             "Gå til næste ord"};
    // With no catalogue installed the window shows the texts as written in the code, so the source
    // and Danish rows expect the same list.
    QTest::newRow("source texts") << "" << danish;
    QTest::newRow("Danish catalogue") << "texts_da.qm" << danish;
    QTest::newRow("English catalogue")
        << "texts_en.qm"
        << QStringList{"Listening drill 1.3: tt or ts or t",
                       "Listen and answer whether the word contains 'tt' or 'ts' or only 't'.",
                       "Listen again",
                       "Has tt",
                       "Has ts",
                       "Has only t",
                       "Go to the next word"};
}

void TestListenThree::showsWindow()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);
    QTranslator translator;
    // QTranslator removes itself from the application when destroyed, so the catalogue installed
    // here stops applying when the slot returns.
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QString(KAVELU_DEMO_LESSONS) + "/i18n/" + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // One recording in the folder is enough for the window to open.
    QVERIFY(LessonFixture::writeWav(folder() + "ateq.wav"));
    menu->showListenThree();
    ListenThree *window = openWindow<ListenThree>();
    QVERIFY(window);
    QCOMPARE(DrillProbe::visibleTexts(window), texts);
    QCOMPARE(window->minimumWidth(), 230);
}

void TestListenThree::answers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");

    // ittoq and natsiq hold a single pair and ateq has only t. attsa holds both tt and ts, so
    // either of those buttons is right for it. The last three rows show matching is case-sensitive
    // and uses only the word before the first dot: nuna, with no t, still counts as only t; aTTa
    // counts as only t; ta.ta.wav is the word ta.
    QTest::newRow("ittoq: tt") << "ittoq.wav"
                               << "Har tt" << rightVerdict("ittoq");
    QTest::newRow("ittoq: ts") << "ittoq.wav"
                               << "Har ts" << wrongVerdict;
    QTest::newRow("ittoq: only t") << "ittoq.wav"
                                   << "Har kun t" << wrongVerdict;
    QTest::newRow("natsiq: ts") << "natsiq.wav"
                                << "Har ts" << rightVerdict("natsiq");
    QTest::newRow("natsiq: tt") << "natsiq.wav"
                                << "Har tt" << wrongVerdict;
    QTest::newRow("ateq: only t") << "ateq.wav"
                                  << "Har kun t" << rightVerdict("ateq");
    QTest::newRow("ateq: ts") << "ateq.wav"
                              << "Har ts" << wrongVerdict;
    QTest::newRow("attsa: tt") << "attsa.wav"
                               << "Har tt" << rightVerdict("attsa");
    QTest::newRow("attsa: ts") << "attsa.wav"
                               << "Har ts" << rightVerdict("attsa");
    QTest::newRow("attsa: only t") << "attsa.wav"
                                   << "Har kun t" << wrongVerdict;
    QTest::newRow("no t at all: only t") << "nuna.wav"
                                         << "Har kun t" << rightVerdict("nuna");
    QTest::newRow("upper-case TT: only t") << "aTTa.wav"
                                           << "Har kun t" << rightVerdict("aTTa");
    QTest::newRow("ta.ta.wav is ta: only t") << "ta.ta.wav"
                                             << "Har kun t" << rightVerdict("ta");
}

void TestListenThree::answers()
{
    QFETCH(QString, file);
    QFETCH(QString, answer);
    QFETCH(QString, verdict);

    // ateq.wav is written even when the row names another file. stepTo must reach the row's file
    // before the button is pressed.
    QVERIFY(LessonFixture::writeWav(folder() + "ateq.wav"));
    QVERIFY(LessonFixture::writeWav(folder() + file));
    menu->showListenThree();
    ListenThree *window = openWindow<ListenThree>();
    QVERIFY(window);
    QVERIFY(DrillProbe::stepTo(window, file));
    button(window, answer)->click();
    QCOMPARE(DrillProbe::verdictLabel(window)->text(), verdict);
    // An answer moves nowhere.
    QCOMPARE(QFileInfo(DrillProbe::soundFile(window)).fileName(), file);
}

void TestListenThree::noRecordings()
{
    // Only listening/4 gets a recording, so this drill's folder is missing and the working folder
    // is read instead. That folder holds ateq.txt, which has the right name but is not a
    // recording, so nothing is found.
    QVERIFY(LessonFixture::writeWav(tmp->filePath("listening/4/ima.wav")));
    QTemporaryDir work;
    QVERIFY(LessonFixture::writeFile(work.filePath("ateq.txt"), "x"));
    const QString start = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showListenThree();
    // The working folder is restored before any check. A failing QCOMPARE returns at once and
    // would otherwise leave later slots in the wrong folder.
    QDir::setCurrent(start);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Data Error!"));
    QCOMPARE(boxes.seen.first().text, QString("Failed to read data files!"));
    QCOMPARE(openWindows<ListenThree>().size(), 0);

    // The failure ends only this drill: the same menu still opens drill 1.4 from listening/4.
    menu->showListenFour();
    QVERIFY(openWindow<ListenFour>());
}

void TestListenThree::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("pdf");
    // Escape counts as no, so no URL is opened.
    QTest::newRow("yes") << "Ja, åben PDF" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestListenThree::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, pdf);
    QVERIFY(LessonFixture::writeWav(folder() + "ateq.wav"));
    // The lecture lies at 2/danish/lecture.pdf under the lessons root. The yes row expects exactly
    // that file, with the "/./" step as written.
    QVERIFY(LessonFixture::writeFile(tmp->filePath("2/danish/lecture.pdf"), "%PDF"));
    menu->showListenThree();
    QPointer<ListenThree> window = openWindow<ListenThree>();
    QVERIFY(window);

    // desktop collects the URLs the window asks to open, and stays empty unless yes was chosen.
    DrillProbe::UrlCatcher desktop;
    BoxAnswerer boxes;
    boxes.then(answer);
    // The folder holds one recording, so the first press of next ends the drill and raises the
    // question.
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?"));
    QCOMPARE(boxes.seen.first().buttons, (QStringList{"Ja, åben PDF", "Nej, tilbage til menuen"}));
    // QPointer turns null only once the window object is deleted, which can come after the box
    // returns, hence the retry.
    QTRY_VERIFY(window.isNull());
    if (pdf)
        QCOMPARE(desktop.urls,
                 QList<QUrl>{QUrl::fromLocalFile(tmp->path() + "/./2/danish/lecture.pdf")});
    else
        QVERIFY(desktop.urls.isEmpty());
}

void TestListenThree::demoLessons()
{
    // The demo recordings have tt, ts or only t, and never both pairs.
    TaskChooser demo(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}}, nullptr);
    demo.showListenThree();
    QPointer<ListenThree> window = openWindow<ListenThree>();
    QVERIFY(window);
    QMap<QString, int> rightAnswers;
    // Every word once, then the end question.
    BoxAnswerer boxes;
    boxes.then("Nej, tilbage til menuen");
    QSet<QString> words;
    // The loop ends when the end question closes the window, and the cap of 50 distinct files
    // stops it if that never happens. Answering does not change the recording, so all three
    // buttons are tried on the same word and exactly one may be right.
    while (window && window->isVisible() && words.size() < 50) {
        words.insert(DrillProbe::soundFile(window));
        int right = 0;
        for (const char *answer : {"Har tt", "Har ts", "Har kun t"}) {
            button(window, answer)->click();
            if (DrillProbe::verdictLabel(window)->text().contains("Korrekt!")) {
                ++rightAnswers[answer];
                ++right;
            }
        }
        QCOMPARE(right, 1);
        // baseName stops at the first dot, like the word itself, and every demo word must contain
        // a t.
        QVERIFY(QFileInfo(DrillProbe::soundFile(window)).baseName().contains('t'));
        button(window, "Gå til næste ord")->click();
    }
    QCOMPARE(boxes.seen.size(), 1);
    // At least six words, the marker among them by its canonical path, and every button right at
    // least twice together show the demo covers all three answers.
    QVERIFY(words.size() >= 6);
    QVERIFY(words.contains(QDir(KAVELU_DEMO_LESSONS "/listening/3").canonicalPath() + "/ateq.wav"));
    for (const char *answer : {"Har tt", "Har ts", "Har kun t"})
        QVERIFY2(rightAnswers.value(answer) >= 2, answer);
}

QTEST_MAIN(TestListenThree)
#include "tst_listenthree.moc"
