/*
 * Tests the drill window in which the learner sees the glosses of a word's morphemes and types the
 * finished word. Each test writes a lesson file and two gloss files into a fresh temporary
 * directory through StructureFixture::writeUpdown. It then asks the TaskChooser menu to show the
 * drill and picks up the window it opened with DrillProbe::openWindow. Message boxes are answered
 * in advance through BoxAnswerer, which records each box's title, text, buttons and size. Settings
 * live in one temporary directory for the whole run, while init and cleanup rebuild the menu and
 * the lesson directory around every test so no window or file carries over.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonmarkup.h"
#include "pipetag.h"
#include "structurefixture.h"
#include "taskchooser.h"
#include "updownone.h"
#include "updownthree.h"
#include "updowntwo.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

namespace
{

// Each gloss file maps a morpheme to its gloss, one tab-separated pair per line, with suffixes
// written with a leading plus. Both languages list the same four morphemes, so switching language
// changes only the gloss text a test expects.
const QByteArray danishGlosses = "illu\thus\n+rsuaq\tstor\n+lior\tlave\n+poq\than/hun\n";
const QByteArray englishGlosses = "illu\thouse\n+rsuaq\tbig\n+lior\tmake\n+poq\the/she\n";

// Builds the verdict label's expected markup: bold, centred text in the given colour. For example,
// markup("darkgreen", "Korrekt!") gives "<center><span style='color:
// darkgreen;'><b>Korrekt!</b></span></center>".
QString markup(const char *colour, const QString &text)
{
    return QString("<center><span style='color: %1;'><b>").arg(colour) + text +
           "</b></span></center>";
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without it.
class TestUpdownThree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsGlosses_data();
    void showsGlosses();
    void verdicts_data();
    void verdicts();
    void endsWithoutNextStep_data();
    void endsWithoutNextStep();
    void stepsOn();
    void lessonMarkup_data();
    void lessonMarkup();
    void refuses();

private:
    UpdownThree *open(const QByteArray &words);
    QLabel *wordLabel(QWidget *window) { return window->findChild<QLabel *>("wordLabel"); }
    QLineEdit *answerEdit(QWidget *window) { return window->findChild<QLineEdit *>("answerEdit"); }

    // Kept for the whole run, because initTestCase points the application's settings at it once.
    QTemporaryDir settings;
    // Recreated by init, so every test writes its lesson files into an empty directory.
    std::unique_ptr<QTemporaryDir> tmp;
    // Built on tmp's path, which is why cleanup drops it before tmp.
    std::unique_ptr<TaskChooser> menu;
};

void TestUpdownThree::initTestCase()
{
    StructureFixture::isolateSettings(settings.path());
    // The drill closes its own window when it runs out of words; without this, that close would
    // quit the application in the middle of the run.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestUpdownThree::init()
{
    // Every test starts in Danish, and tests that need English switch both the settings and the
    // catalogues themselves.
    StructureFixture::resetSettings("danish");
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
}

void TestUpdownThree::cleanup()
{
    // Closing the windows first, then restoring the catalogues with an empty language, undoes what
    // showsGlosses and endsWithoutNextStep set before the next test starts.
    DrillProbe::closeAll();
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, QString());
    menu.reset();
    tmp.reset();
}

// Returns null when the files could not be written, so the caller's QVERIFY(window) fails rather
// than testing a drill on old data. Each line of words is a finished word, a tab, then its
// plus-joined morphemes.
UpdownThree *TestUpdownThree::open(const QByteArray &words)
{
    if (!StructureFixture::writeUpdown(tmp->path(), words, danishGlosses, englishGlosses))
        return nullptr;
    menu->showUpdownThree();
    return openWindow<UpdownThree>();
}

void TestUpdownThree::showsGlosses_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("texts"); // title, instruction, glosses
    const QStringList danish{"Ordbygning: Oversættelse",
                             "Oversæt følgende glossering til et ord i færdig form:"};
    const QStringList english{
        "Word building: Translation",
        "Translate the following glosses into one word in its finished form:"};
    QTest::newRow("danish, one morpheme") << "danish"
                                          << "illu" << (danish + QStringList{"hus"});
    QTest::newRow("danish, three")
        << "danish"
        << "illu+lior+poq" << (danish + QStringList{"hus + lave + han/hun"});
    QTest::newRow("english, three")
        << "english"
        << "illu+lior+poq" << (english + QStringList{"house + make + he/she"});
    // "-mut" has no entry in the gloss files, so it is shown as written, while "illu" next to it
    // still turns into its gloss.
    QTest::newRow("a morpheme without a gloss shows as itself")
        << "english"
        << "illu-mut" << (english + QStringList{"house + -mut"});
}

void TestUpdownThree::showsGlosses()
{
    QFETCH(QString, language);
    QFETCH(QString, form);
    QFETCH(QStringList, texts);
    StructureFixture::resetSettings(language);
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, language);

    // The finished word does not matter here; only the glosses of form are checked.
    UpdownThree *window = open("word\t" + form.toUtf8() + "\n");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), texts.at(0));
    QStringList labels;
    for (QLabel *label : window->findChildren<QLabel *>())
        labels.append(label->text());
    // The instruction is looked up among the texts of all labels rather than through a named
    // label.
    QVERIFY(labels.contains(texts.at(1)));
    // Glosses are joined with " + ", so "illu+lior+poq" becomes "hus + lave + han/hun" in Danish.
    QCOMPARE(wordLabel(window)->text(),
             "<center><h2><font size='+2'>" + texts.at(2) + "</font></h2></center>");
    QVERIFY(wordLabel(window)->toolTip().isEmpty());
}

void TestUpdownThree::verdicts_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("giveUp");
    // Only an exact match is right and hides Give up. A difference in letter case alone gives the
    // olive verdict. Anything else is wrong, including a trailing blank, because the answer is not
    // trimmed.
    QTest::newRow("right") << "illuliorpoq" << markup("darkgreen", "Korrekt!") << false;
    QTest::newRow("letter case only")
        << "IlluLiorpoq" << markup("#808000", "Næsten korrekt.\nStore og små bogstaver gælder...")
        << true;
    QTest::newRow("trailing blank")
        << "illuliorpoq " << markup("darkred", "Ikke korrekt.\nPrøv igen...") << true;
    QTest::newRow("wrong") << "illulior" << markup("darkred", "Ikke korrekt.\nPrøv igen...")
                           << true;
}

void TestUpdownThree::verdicts()
{
    QFETCH(QString, answer);
    QFETCH(QString, verdict);
    QFETCH(bool, giveUp);
    UpdownThree *window = open("illuliorpoq\tillu+lior+poq\n");
    QVERIFY(window);
    answerEdit(window)->setText(answer);
    // Return in the answer field judges the answer just as Check does.
    QTest::keyClick(answerEdit(window), Qt::Key_Return);
    QCOMPARE(DrillProbe::verdictLabel(window)->text(), verdict);
    QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
    QCOMPARE(button(window, "Giv op...")->isVisible(), giveUp);
    // After judging, the answer stays in the field fully selected, so the next typing replaces it.
    QCOMPARE(answerEdit(window)->selectedText(), answer);
}

void TestUpdownThree::endsWithoutNextStep_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("giveUp");
    QTest::addColumn<QStringList>("seen"); // title, text of each box
    const QStringList danishEnd{"Færdig!", "Der er ikke flere ord...vinduet lukker sig selv nu."};
    QTest::newRow("next word") << "danish" << false << danishEnd;
    // Giving up first shows the correct finished word and then the same end box as the "next word"
    // row.
    QTest::newRow("give up")
        << "danish" << true
        << (QStringList{"Hrhm...", "<h1>Det korrekte færdige ord var:</h1><br>illorsuaq"} +
            danishEnd);
    QTest::newRow("english")
        << "english" << false
        << QStringList{"Done!", "There are no more words...the window will now close by itself."};
}

void TestUpdownThree::endsWithoutNextStep()
{
    QFETCH(QString, language);
    QFETCH(bool, giveUp);
    QFETCH(QStringList, seen);
    StructureFixture::resetSettings(language);
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, language);
    QPointer<UpdownThree> window = open("illorsuaq\tillu+rsuaq\n");
    QVERIFY(window);

    BoxAnswerer boxes;
    if (giveUp) {
        boxes.then("OK");
        answerEdit(window)->setText("x");
        QTest::keyClick(answerEdit(window), Qt::Key_Return);
    }
    boxes.then("OK");
    if (giveUp)
        button(window, "Giv op...")->click();
    else
        button(window, language == "english" ? "Go to the next word" : "Gå til næste ord")->click();
    QStringList texts;
    for (const BoxAnswerer::Seen &box : boxes.seen) {
        texts << box.title << box.text;
        QCOMPARE(box.buttons, QStringList{"OK"});
    }
    QCOMPARE(texts, seen);
    // The window closes itself after the box, so this waits until the QPointer is cleared by the
    // deletion.
    QTRY_VERIFY(window.isNull());
    // Running out of words here opens no other drill window.
    QVERIFY(openWindows<UpdownOne>().isEmpty());
    QVERIFY(openWindows<UpdownTwo>().isEmpty());
    QVERIFY(openWindows<UpdownThree>().isEmpty());
}

void TestUpdownThree::stepsOn()
{
    std::srand(1); // keeps the two words in file order
    UpdownThree *window = open("illorsuaq\tillu+rsuaq\nilluliorpoq\tillu+lior+poq\n");
    QVERIFY(window);
    QCOMPARE(wordLabel(window)->text(),
             QString("<center><h2><font size='+2'>hus + stor</font></h2></center>"));
    answerEdit(window)->setText("illorsuaq");
    // Checking a right answer comes before moving on, as in a real session.
    button(window, "Check")->click();
    button(window, "Gå til næste ord")->click();
    QCOMPARE(wordLabel(window)->text(),
             QString("<center><h2><font size='+2'>hus + lave + han/hun</font></h2></center>"));
    // Moving to the next word clears the answer and hides the verdict.
    QVERIFY(answerEdit(window)->text().isEmpty());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
}

void TestUpdownThree::lessonMarkup_data()
{
    // LessonMarkup supplies each row's lesson text, the text expected on screen, and whether an
    // italic x is expected.
    LessonMarkup::addRows();
}

void TestUpdownThree::lessonMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, italic);
    // A gloss and the finished word hold the text. A tag that loads would
    // open the pipe, which frees its reader at once.
    const PipeTag pipe(tmp->path(), 0);
    QVERIFY(pipe.isValid());
    const QByteArray lesson = text.toUtf8();
    // The lesson text is both the finished word and the gloss of "+rsuaq", so it reaches the task
    // label and the give-up box.
    QVERIFY(StructureFixture::writeUpdown(tmp->path(), lesson + "\tillu+rsuaq\n",
                                          "illu\thus\n+rsuaq\t" + lesson + "\n", englishGlosses));
    QElapsedTimer clock;
    clock.start();
    menu->showUpdownThree();
    QPointer<UpdownThree> window = openWindow<UpdownThree>();
    QVERIFY(window);
    // grab() forces a paint, so the timing includes rendering the markup and not just building the
    // window.
    window->grab();
    QVERIFY2(clock.elapsed() < LessonMarkup::openBoundMs,
             qPrintable(QString("%1 ms").arg(clock.elapsed())));
    // No reader on the pipe means the markup loaded nothing while it was being shown.
    QVERIFY(!pipe.sawReader());
    QVERIFY2(LessonMarkup::fitsScreen(window->frameGeometry().size()),
             qPrintable(QString("%1 x %2").arg(window->width()).arg(window->height())));

    const QString task = wordLabel(window)->text();
    QVERIFY2(
        LessonMarkup::wraps(task, "<center><h2><font size='+2'>hus + ", "</font></h2></center>"),
        qPrintable(task));
    // "illu" keeps its gloss "hus", and the lesson text follows it after " + ".
    QCOMPARE(LessonMarkup::shown(task), LessonMarkup::unspaced("hus + " + shown));
    QCOMPARE(LessonMarkup::italicX(task), italic);

    BoxAnswerer boxes;
    // The lesson has one word, so giving up shows the answer box and then the end box, each closed
    // with OK.
    boxes.then("OK").then("OK");
    answerEdit(window)->setText("illu");
    button(window, "Check")->click();
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 2);
    const QString box = boxes.seen.at(0).text;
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
    // After the end box, the window closes by itself.
    QTRY_VERIFY(window.isNull());
}

void TestUpdownThree::refuses()
{
    // The Danish gloss file is empty and the settings are Danish, which the menu refuses.
    QVERIFY(StructureFixture::writeUpdown(tmp->path(), "illu\tillu\n", "", englishGlosses));
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showUpdownThree();
    // The box comes up inside showUpdownThree, so it has been answered by the time the call
    // returns.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Data Error!"));
    QCOMPARE(boxes.seen.at(0).text, QString("Failed to read data files!"));
    QVERIFY(openWindows<UpdownThree>().isEmpty());
}

QTEST_MAIN(TestUpdownThree)
#include "tst_updownthree.moc"
