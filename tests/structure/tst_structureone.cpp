/*
 * Drives the first structure drill window end to end through the real task menu. Each test writes
 * a lesson set into a fresh temporary folder, asks the menu to show the drill, then finds the
 * opened window and checks its labels, buttons, sound playback, answer verdicts and the message
 * boxes it raises. Settings live in one temporary folder for the whole run, while init and cleanup
 * rebuild the lesson folder and the menu for every test function, so no row or window carries over
 * between tests. Message boxes are answered from a BoxAnswerer queue that also records the title,
 * text and buttons of each box, so answers are queued before the click that raises the box.
 */
#include "boxanswerer.h"
#include "drill.h"
#include "drillprobe.h"
#include "structurefixture.h"
#include "structureone.h"
#include "structuretwo.h"
#include "taskchooser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <phonon/MediaObject>

#include <cstdlib>
#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

namespace
{

// Builds the verdict label's expected HTML with the colour and text inside a centred bold span,
// e.g. markup("darkgreen", "Korrekt!") gives <center><span style='color:
// darkgreen;'><b>Korrekt!</b></span></center>.
QString markup(const char *colour, const QString &text)
{
    return QString("<center><span style='color: %1;'><b>").arg(colour) + text +
           "</b></span></center>";
}

// Gathers the text of every QLabel below the window, so a test can check that a text appears
// without knowing which label holds it.
QStringList labelTexts(QWidget *window)
{
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

} // namespace

// QtTest runs the private slots as test functions, and each _data slot feeds rows to the test of
// the same name.
class TestStructureOne : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromMenu_data();
    void opensFromMenu();
    void playsTownNames();
    void verdicts_data();
    void verdicts();
    void givesUp();
    void endQuestion_data();
    void endQuestion();
    void refuses();

private:
    // Writes set "./1/" with the given tab-separated rows and recordings of ms milliseconds each,
    // then shows the drill from the menu. It returns null when writing fails, so callers QVERIFY
    // the result before use.
    StructureOne *open(const QByteArray &pairs, const QStringList &recordings, int ms = 300);
    QLineEdit *answerEdit(QWidget *window) { return window->findChild<QLineEdit *>("answerEdit"); }
    QString recording(const QString &name)
    {
        // The canonical path resolves any symbolic links in the temporary folder, so the expected
        // path compares equal to the one read back from the window.
        return QDir(tmp->filePath("structure/1")).canonicalPath() + "/" + name + ".wav";
    }

    // Lives for the whole run, and its path is given to isolateSettings once in initTestCase.
    QTemporaryDir settings;
    // Recreated in init for each test function, so each one starts with an empty lesson folder.
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
};

void TestStructureOne::initTestCase()
{
    StructureFixture::isolateSettings(settings.path());
    // Otherwise closing the last drill window in one test would quit the application before the
    // later tests run.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestStructureOne::init()
{
    StructureFixture::resetSettings("danish");
    tmp.reset(new QTemporaryDir);
    // The menu gets one lesson path entry pointing at this test's temporary folder, so it opens
    // the sets written there.
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
}

void TestStructureOne::cleanup()
{
    // Windows close first and the catalogues go back to none, and the menu is destroyed before the
    // folder it points at.
    DrillProbe::closeAll();
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, QString());
    menu.reset();
    tmp.reset();
}

StructureOne *TestStructureOne::open(const QByteArray &pairs, const QStringList &recordings, int ms)
{
    if (!StructureFixture::writeSet(tmp->path(), "./1/", pairs, recordings, ms))
        return nullptr;
    menu->showStructureOne();
    return openWindow<StructureOne>();
}

void TestStructureOne::opensFromMenu_data()
{
    QTest::addColumn<QString>("language");  // null: no catalogues
    QTest::addColumn<QStringList>("texts"); // title, instruction, other labels, buttons
    QTest::newRow("danish") << "danish"
                            << QStringList{"Strukturøvelse 1.1: Lydopfattelse",
                                           "Lyt til bynavnet, og skriv det, som du hører det. "
                                           "Tryk på \"Lyt igen\" for at høre det en gang til.",
                                           "Skriv hvad du hørte:",
                                           "Lyt igen",
                                           "Check",
                                           "Gå til næste ord"};
    QTest::newRow("english") << "english"
                             << QStringList{"Structure drill 1.1: Hearing the sounds",
                                            "Listen to the town name and write it as you hear it. "
                                            "Press \"Listen again\" to hear it once more.",
                                            "Write what you heard:",
                                            "Listen again",
                                            "Check",
                                            "Go to the next word"};
    // With no catalogue the instruction shows its raw key, "structure 1" and the set path, while
    // the title, the other labels and the buttons still come out in Danish.
    QTest::newRow("no catalogue: the key itself")
        << QString()
        << QStringList{"Strukturøvelse 1.1: Lydopfattelse",
                       "structure 1 ./1/",
                       "Skriv hvad du hørte:",
                       "Lyt igen",
                       "Check",
                       "Gå til næste ord"};
}

void TestStructureOne::opensFromMenu()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    // A null language has no settings name of its own, so Danish is set and only the catalogues
    // are left out.
    StructureFixture::resetSettings(language.isNull() ? "danish" : language);
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, language);

    StructureOne *window = open("Nuuk\tNuummiu\n", {"Nuuk", "Nuummiu"});
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), texts.at(0));
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QStringList labels = labelTexts(window);
    QVERIFY2(labels.contains(texts.at(1)), qPrintable(labels.join('|')));
    QVERIFY(labels.contains(texts.at(2)));
    // Each text after the first three names a button that must exist and be visible.
    for (const QString &text : texts.mid(3))
        QVERIFY2(button(window, text) && button(window, text)->isVisible(), qPrintable(text));
    // Before any answer, the verdict label and the give-up button stay hidden, and the give-up
    // caption follows the language.
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    QCOMPARE(button(window, language == "english" ? "Give up..." : "Giv op...")->isVisible(),
             false);
}

void TestStructureOne::playsTownNames()
{
    // Recording length in ms. The elapsed checks allow 100 ms less, so with 600 the clock must
    // show at least 500 ms.
    const int length = 600;
    std::srand(1); // keeps the two rows in file order
    StructureOne *window = open("Nuuk\tNuummiu\nPaamiut\tPaamiormiu\n",
                                {"Nuuk", "Nuummiu", "Paamiut", "Paamiormiu"}, length);
    QVERIFY(window);
    Phonon::MediaObject *media = DrillProbe::media(window);
    QCOMPARE(DrillProbe::soundFile(window), recording("Nuuk"));

    // Shown by the menu, the window plays the town name, all of it.
    QElapsedTimer clock;
    clock.start();
    // The spy exists before playback can end, so no finished signal is lost, and the 20 s margins
    // leave time for a slow audio backend to start.
    QSignalSpy finished(media, SIGNAL(finished()));
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, 20000);
    QVERIFY(finished.wait(length + 20000));
    // This bound shows the whole recording played rather than a cut-off start.
    QVERIFY(clock.elapsed() >= length - 100);

    clock.restart();
    // "Lyt igen" replays the same town name and must again run its full length.
    button(window, "Lyt igen")->click();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, 20000);
    QVERIFY(finished.wait(length + 20000));
    QVERIFY(clock.elapsed() >= length - 100);

    // The next row plays its own town name at once.
    button(window, "Gå til næste ord")->click();
    // Moving on switches the sound to the second row's recording, which then starts without a
    // click.
    QCOMPARE(DrillProbe::soundFile(window), recording("Paamiut"));
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, 20000);
    QVERIFY(finished.wait(length + 20000));
}

void TestStructureOne::verdicts_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("giveUp");
    // Only an exact match is right. A difference in letter case alone gives the olive "nearly"
    // verdict, while a trailing blank or the row's formed word is wrong, and give-up shows for
    // every verdict but the right one.
    QTest::newRow("right") << "Nuuk" << markup("darkgreen", "Korrekt!") << false;
    QTest::newRow("letter case only")
        << "nuuk" << markup("#808000", "Næsten korrekt.\nStore og små bogstaver gælder...") << true;
    QTest::newRow("trailing blank")
        << "Nuuk " << markup("darkred", "Ikke korrekt.\nPrøv igen...") << true;
    QTest::newRow("the formed word")
        << "Nuummiu" << markup("darkred", "Ikke korrekt.\nPrøv igen...") << true;
}

void TestStructureOne::verdicts()
{
    QFETCH(QString, answer);
    QFETCH(QString, verdict);
    QFETCH(bool, giveUp);
    StructureOne *window = open("Nuuk\tNuummiu\n", {"Nuuk", "Nuummiu"});
    QVERIFY(window);
    // Each answer is checked twice, by the button and by Return in the edit, and both ways must
    // give the same verdict. The second pass also shows that a shown verdict is replaced.
    for (bool byReturn : {false, true}) {
        answerEdit(window)->setText(answer);
        if (byReturn)
            QTest::keyClick(answerEdit(window), Qt::Key_Return);
        else
            button(window, "Check")->click();
        QCOMPARE(DrillProbe::verdictLabel(window)->text(), verdict);
        QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
        QCOMPARE(button(window, "Giv op...")->isVisible(), giveUp);
        // After a check the whole answer is selected, so the next typing replaces it.
        QCOMPARE(answerEdit(window)->selectedText(), answer);
    }
}

void TestStructureOne::givesUp()
{
    // As in playsTownNames, the seed keeps Nuuk before Paamiut, which the expected box text and
    // recording depend on.
    std::srand(1);
    StructureOne *window =
        open("Nuuk\tNuummiu\nPaamiut\tPaamiormiu\n", {"Nuuk", "Nuummiu", "Paamiut", "Paamiormiu"});
    QVERIFY(window);
    BoxAnswerer boxes;
    boxes.then("OK");
    answerEdit(window)->setText("Nuk");
    button(window, "Check")->click();
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Hrhm..."));
    QCOMPARE(boxes.seen.at(0).text, QString("<h1>Det korrekte ord var:</h1><br>Nuuk"));
    // Giving up moves on to the next row and clears the answer, the verdict and the give-up
    // button.
    QCOMPARE(DrillProbe::soundFile(window), recording("Paamiut"));
    QVERIFY(answerEdit(window)->text().isEmpty());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    QVERIFY(!button(window, "Giv op...")->isVisible());
}

void TestStructureOne::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    // Escape on the end question counts as no, so no next drill opens.
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestStructureOne::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    QPointer<StructureOne> window = open("Nuuk\tNuummiu\n", {"Nuuk", "Nuummiu"});
    QVERIFY(window);

    BoxAnswerer boxes;
    // With one row, giving up shows the answer box (OK) and then, since the set is used up, the
    // end question, which gets this row's answer.
    boxes.then("OK").then(answer);
    answerEdit(window)->setText("x");
    button(window, "Check")->click();
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen.at(1).title, QString("Færdig!"));
    QCOMPARE(boxes.seen.at(1).text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.at(1).buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    // Either answer closes the drill. QPointer turns null once the window is deleted, and
    // QTRY_VERIFY keeps the event loop running until then.
    QTRY_VERIFY(window.isNull());
    StructureTwo *second = openWindow<StructureTwo>();
    // Only "yes" opens drill 1.2, and its instruction key shows that it reads the same set "./1/".
    QCOMPARE(second != nullptr, next);
    if (second) {
        QCOMPARE(second->windowTitle(), QString("Strukturøvelse 1.2: Dan nye ord"));
        QVERIFY(labelTexts(second).contains("structure 2 ./1/"));
    }
}

void TestStructureOne::refuses()
{
    // Only the town name's recording is written, so the formed word's sound file is missing.
    QVERIFY(StructureFixture::writeSet(tmp->path(), "./1/", "Nuuk\tNuummiu\n", {"Nuuk"}));
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showStructureOne();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Missing Data!"));
    QCOMPARE(boxes.seen.at(0).text, QString("Sound file Nuummiu.wav missing from data folder."));
    // After the error box no drill window may be left open.
    QVERIFY(openWindows<StructureOne>().isEmpty());
}

QTEST_MAIN(TestStructureOne)
#include "tst_structureone.moc"
