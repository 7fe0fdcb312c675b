/*
 * Tests the drill window that shows a word in segmented form and asks for its finished form, with
 * the glosses in a tooltip table. It uses the same fixture as the other drill tests: a fresh
 * lesson directory per test, a TaskChooser menu that opens the drill, and BoxAnswerer answering
 * each message box ahead of time. The tests cover the window's texts and title bar, how answers
 * are judged, when Give up appears, and giving up. They also cover the end question that either
 * opens the next drill, UpdownThree, or goes back to the menu, and rendering of markup in lesson
 * text. The same refused-data check is made, where the menu shows an error instead of a window.
 */
#include "boxanswerer.h"
#include "drill.h"
#include "drillprobe.h"
#include "lessonmarkup.h"
#include "pipetag.h"
#include "structurefixture.h"
#include "taskchooser.h"
#include "updownthree.h"
#include "updowntwo.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <cstdlib>
#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

namespace
{

// One gloss per morpheme and language, tab-separated; suffixes keep their leading plus, as in the
// segmented forms.
const QByteArray danishGlosses = "illu\thus\n+rsuaq\tstor\n+nnguaq\tlille\n";
const QByteArray englishGlosses = "illu\thouse\n+rsuaq\tbig\n+nnguaq\tlittle\n";

// cells holds morpheme and gloss pairs in turn, and each pair becomes one table row. For example,
// {"illu", "hus"} gives "<tr><td>illu</td><td width='20'>&nbsp;</td><td>hus</td></tr>", and the
// rows are joined by newlines inside a larger font.
QString tableOf(const QStringList &cells)
{
    QStringList rows;
    for (int i = 0; i < cells.size(); i += 2)
        rows.append("<tr><td>" + cells.at(i) + "</td><td width='20'>&nbsp;</td><td>" +
                    cells.at(i + 1) + "</td></tr>");
    return "<font size='+2'><table>" + rows.join('\n') + "</table></font>";
}

// Expected verdict markup: bold, centred text in the given colour.
QString markup(const char *colour, const QString &text)
{
    return QString("<center><span style='color: %1;'><b>").arg(colour) + text +
           "</b></span></center>";
}

} // namespace

class TestUpdownTwo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTask_data();
    void showsTask();
    void verdicts_data();
    void verdicts();
    void giveUpComesAndGoes();
    void givesUp_data();
    void givesUp();
    void endQuestion_data();
    void endQuestion();
    void lessonMarkup_data();
    void lessonMarkup();
    void refuses();

private:
    UpdownTwo *open(const QByteArray &words);
    QLabel *wordLabel(QWidget *window) { return window->findChild<QLabel *>("wordLabel"); }
    QLineEdit *answerEdit(QWidget *window) { return window->findChild<QLineEdit *>("answerEdit"); }

    // Kept for the whole run, because initTestCase points the settings at it once.
    QTemporaryDir settings;
    // Recreated per test, so lesson files never leak from one test into the next.
    std::unique_ptr<QTemporaryDir> tmp;
    // Built on tmp's path and dropped before it in cleanup.
    std::unique_ptr<TaskChooser> menu;
};

void TestUpdownTwo::initTestCase()
{
    StructureFixture::isolateSettings(settings.path());
    // Drill windows close themselves; this keeps that close from ending the test run.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestUpdownTwo::init()
{
    // Tests start in Danish; those that need English switch settings and catalogues together.
    StructureFixture::resetSettings("danish");
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
}

void TestUpdownTwo::cleanup()
{
    // Windows are closed before the catalogues are restored, and the menu goes before the
    // directory it reads from.
    DrillProbe::closeAll();
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, QString());
    menu.reset();
    tmp.reset();
}

// Returns null when writing the files fails, so QVERIFY(window) in the caller stops the test.
UpdownTwo *TestUpdownTwo::open(const QByteArray &words)
{
    if (!StructureFixture::writeUpdown(tmp->path(), words, danishGlosses, englishGlosses))
        return nullptr;
    menu->showUpdownTwo();
    return openWindow<UpdownTwo>();
}

void TestUpdownTwo::showsTask_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts"); // title, instruction, then the buttons
    QTest::addColumn<QStringList>("glosses");
    QTest::newRow("danish") << "danish"
                            << QStringList{"Ordbygning: Produktion",
                                           "Skriv følgende ord i færdig form:", "Check",
                                           "Gå til næste ord"}
                            << QStringList{"illu", "hus", "+rsuaq", "stor"};
    QTest::newRow("english") << "english"
                             << QStringList{"Word building: Production",
                                            "Write the following word in its finished form:",
                                            "Check", "Go to the next word"}
                             << QStringList{"illu", "house", "+rsuaq", "big"};
}

void TestUpdownTwo::showsTask()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, glosses);
    StructureFixture::resetSettings(language);
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, language);

    UpdownTwo *window = open("illorsuaq\tillu+rsuaq\n");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), texts.at(0));
    // The drill window must offer minimise, maximise and close in its title bar.
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QStringList labels;
    for (QLabel *label : window->findChildren<QLabel *>())
        labels.append(label->text());
    QVERIFY(labels.contains(texts.at(1)));
    // The task label shows the segmented form as written, and the glosses go only into the
    // tooltip.
    QCOMPARE(wordLabel(window)->text(), QString("<center><h2>illu+rsuaq</h2></center>"));
    // The tooltip pairs each morpheme with its gloss in the current language, in lesson order.
    QCOMPARE(wordLabel(window)->toolTip(), tableOf(glosses));
    for (const QString &text : texts.mid(2))
        QVERIFY2(button(window, text) && button(window, text)->isVisible(), qPrintable(text));
    QVERIFY(answerEdit(window)->text().isEmpty());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    // Give up stays hidden until an answer has been judged wrong.
    QVERIFY(!button(window, language == "english" ? "Give up..." : "Giv op...")->isVisible());
}

void TestUpdownTwo::verdicts_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("giveUp");
    const QString right = markup("darkgreen", "Korrekt!");
    const QString nearly = markup("#808000", "Næsten korrekt.\nStore og små bogstaver gælder...");
    const QString wrong = markup("darkred", "Ikke korrekt.\nPrøv igen...");
    // Only the exact finished word is right. A difference in letter case alone, even all capitals,
    // counts as nearly right. Blanks are not trimmed, so leading or trailing ones make the answer
    // wrong, as do the segmented form and an empty answer.
    QTest::newRow("right") << "illorsuaq" << right << false;
    QTest::newRow("letter case only") << "Illorsuaq" << nearly << true;
    QTest::newRow("all capitals") << "ILLORSUAQ" << nearly << true;
    QTest::newRow("trailing blank") << "illorsuaq " << wrong << true;
    QTest::newRow("leading blank") << " illorsuaq" << wrong << true;
    QTest::newRow("the segmented form") << "illu+rsuaq" << wrong << true;
    QTest::newRow("wrong") << "illursuaq" << wrong << true;
    QTest::newRow("empty") << "" << wrong << true;
}

void TestUpdownTwo::verdicts()
{
    QFETCH(QString, answer);
    QFETCH(QString, verdict);
    QFETCH(bool, giveUp);
    UpdownTwo *window = open("illorsuaq\tillu+rsuaq\n");
    QVERIFY(window);

    // "Check" and the Return key judge alike; the pair stays.
    for (bool byReturn : {false, true}) {
        answerEdit(window)->setText(answer);
        if (byReturn)
            QTest::keyClick(answerEdit(window), Qt::Key_Return);
        else
            button(window, "Check")->click();
        // Judging leaves the task label unchanged and keeps the answer selected in the field, so
        // each pass of the loop starts from the same state.
        QCOMPARE(DrillProbe::verdictLabel(window)->text(), verdict);
        QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
        QCOMPARE(button(window, "Giv op...")->isVisible(), giveUp);
        QCOMPARE(answerEdit(window)->selectedText(), answer);
        QCOMPARE(wordLabel(window)->text(), QString("<center><h2>illu+rsuaq</h2></center>"));
    }
}

void TestUpdownTwo::giveUpComesAndGoes()
{
    UpdownTwo *window = open("illorsuaq\tillu+rsuaq\n");
    QVERIFY(window);
    // Give up shows after any answer that is not exact and hides again after an exact one. The
    // answers x, right, case only, right therefore give visible, hidden, visible, hidden.
    for (const char *answer : {"x", "illorsuaq", "Illorsuaq", "illorsuaq"}) {
        answerEdit(window)->setText(answer);
        button(window, "Check")->click();
        QCOMPARE(button(window, "Giv op...")->isVisible(), QString(answer) != "illorsuaq");
    }
}

void TestUpdownTwo::givesUp_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("danish") << "danish"
                            << "<h1>Det korrekte færdige ord var:</h1><br>";
    // The box title "Hrhm..." is the same in English; only the text is translated.
    QTest::newRow("english, the title stays") << "english"
                                              << "<h1>The correct finished word was:</h1><br>";
}

void TestUpdownTwo::givesUp()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    StructureFixture::resetSettings(language);
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, language);
    const bool english = language == "english";

    // With the same seed, the lesson's words come in file order, so the first task is
    // "illu+rsuaq".
    std::srand(1); // keeps the two words in file order
    UpdownTwo *window = open("illorsuaq\tillu+rsuaq\nillunnguaq\tillu+nnguaq\n");
    QVERIFY(window);
    QCOMPARE(wordLabel(window)->text(), QString("<center><h2>illu+rsuaq</h2></center>"));

    BoxAnswerer boxes;
    boxes.then("OK");
    answerEdit(window)->setText("illursuaq");
    button(window, "Check")->click();
    // Unlike the verdicts, the Give up label follows the language.
    button(window, english ? "Give up..." : "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Hrhm..."));
    // The box text is the heading followed by the correct finished word.
    QCOMPARE(boxes.seen.at(0).text, text + "illorsuaq");
    QCOMPARE(boxes.seen.at(0).buttons, QStringList{"OK"});

    // The next word, with nothing of the last one left.
    QCOMPARE(wordLabel(window)->text(), QString("<center><h2>illu+nnguaq</h2></center>"));
    // The tooltip is rebuilt for the new word's morphemes.
    QCOMPARE(wordLabel(window)->toolTip(),
             tableOf({"illu", english ? "house" : "hus", "+nnguaq", english ? "little" : "lille"}));
    QVERIFY(answerEdit(window)->text().isEmpty());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    QVERIFY(!button(window, english ? "Give up..." : "Giv op...")->isVisible());

    // Giving up on the last word: the answer, then the end question.
    boxes.then("OK").then(english ? "No, back to the menu" : "Nej, tilbage til menuen");
    answerEdit(window)->setText("x");
    button(window, "Check")->click();
    button(window, english ? "Give up..." : "Giv op...")->click();
    // Three boxes in all: the first answer, the second answer and the end question. Answering "No"
    // there keeps the next drill closed.
    QCOMPARE(boxes.seen.size(), 3);
    QCOMPARE(boxes.seen.at(1).text, text + "illunnguaq");
    QCOMPARE(boxes.seen.at(2).title, QString(english ? "Done!" : "Færdig!"));
}

void TestUpdownTwo::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    // Only "Ja" opens the next drill. Escape and the title-bar close button count as "no", like
    // the "Nej" button.
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
    QTest::newRow("close button") << BoxAnswerer::closeBox << false;
}

void TestUpdownTwo::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    QPointer<UpdownTwo> window = open("illorsuaq\tillu+rsuaq\n");
    QVERIFY(window);

    BoxAnswerer boxes;
    boxes.then(answer);
    // With a single word, moving on at once reaches the end question.
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Færdig!"));
    QCOMPARE(boxes.seen.at(0).text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.at(0).buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    QTRY_VERIFY(window.isNull());
    // Saying yes replaces this drill with an UpdownThree window; every other answer leaves no
    // drill window open.
    QCOMPARE(openWindows<UpdownThree>().size(), next ? 1 : 0);
    QCOMPARE(openWindows<UpdownTwo>().size(), 0);
}

void TestUpdownTwo::lessonMarkup_data()
{
    LessonMarkup::addRows();
}

void TestUpdownTwo::lessonMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, italic);
    // When set, the lesson text hides what comes after it, so the task label shows only the lesson
    // text and not the "+rsuaq" suffix.
    QFETCH(bool, cutsWhatFollows);
    // The word, its segmented form and a gloss hold the text. A tag that
    // loads would open the pipe, which frees its reader at once.
    const PipeTag pipe(tmp->path(), 0);
    QVERIFY(pipe.isValid());
    const QByteArray lesson = text.toUtf8();
    // The lesson text is the finished word, the start of the segmented form and the gloss of
    // "+rsuaq", so it reaches the label, the tooltip and the give-up box.
    QVERIFY(StructureFixture::writeUpdown(tmp->path(), lesson + "\t" + lesson + "+rsuaq\n",
                                          "+rsuaq\t" + lesson + "\n", englishGlosses));
    QElapsedTimer clock;
    clock.start();
    menu->showUpdownTwo();
    UpdownTwo *window = openWindow<UpdownTwo>();
    QVERIFY(window);
    window->grab();
    // grab() forces a paint, so the time bound covers rendering the lesson text.
    QVERIFY2(clock.elapsed() < LessonMarkup::openBoundMs,
             qPrintable(QString("%1 ms").arg(clock.elapsed())));
    QVERIFY(!pipe.sawReader());
    QVERIFY2(LessonMarkup::fitsScreen(window->frameGeometry().size()),
             qPrintable(QString("%1 x %2").arg(window->width()).arg(window->height())));

    const QString task = wordLabel(window)->text();
    QVERIFY2(LessonMarkup::wraps(task, "<center><h2>", "</h2></center>"), qPrintable(task));
    QCOMPARE(LessonMarkup::shown(task),
             LessonMarkup::unspaced(cutsWhatFollows ? shown : shown + "+rsuaq"));
    QCOMPARE(LessonMarkup::italicX(task), italic);
    const QString tip = wordLabel(window)->toolTip();
    // The tooltip must still close its table after the lesson text.
    QVERIFY2(tip.endsWith("</td></tr></table></font>"), qPrintable(tip));
    // Showing the tooltip and painting again renders the lesson text in the table too, which the
    // pipe check at the end also covers.
    QToolTip::showText(window->geometry().center(), tip, wordLabel(window));
    window->grab();
    QToolTip::hideText();

    BoxAnswerer boxes;
    // "Nej" at the end question keeps the next drill from opening while this test still holds
    // window.
    boxes.then("OK").then("Nej, tilbage til menuen");
    answerEdit(window)->setText("illu");
    button(window, "Check")->click();
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 2);
    const QString box = boxes.seen.at(0).text;
    // The give-up box, not only the window, must fit on the screen.
    QVERIFY2(LessonMarkup::fitsScreen(boxes.seen.at(0).size),
             qPrintable(QString("%1 x %2")
                            .arg(boxes.seen.at(0).size.width())
                            .arg(boxes.seen.at(0).size.height())));
    QVERIFY2(LessonMarkup::wraps(box, "<h1>Det korrekte færdige ord var:</h1><br>", ""),
             qPrintable(box));
    QCOMPARE(LessonMarkup::shown(box),
             LessonMarkup::unspaced("Det korrekte færdige ord var:" + shown));
    QCOMPARE(LessonMarkup::italicX(box), italic);
    QVERIFY(!pipe.sawReader());
}

void TestUpdownTwo::refuses()
{
    // The lesson holds only the line "# nothing", and the English gloss file is empty. The menu
    // refuses this data with one Data Error box and opens no window.
    QVERIFY(StructureFixture::writeUpdown(tmp->path(), "# nothing\n", danishGlosses, ""));
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showUpdownTwo();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Data Error!"));
    QCOMPARE(boxes.seen.at(0).text, QString("Failed to read data files!"));
    QCOMPARE(openWindows<UpdownTwo>().size(), 0);
}

QTEST_MAIN(TestUpdownTwo)
#include "tst_updowntwo.moc"
