/*
 * Tests the UpdownOne window, opened through TaskChooser::showUpdownOne. The window shows a word,
 * then on request its segmented form with a gloss table as tooltip, and steps through the shuffled
 * words. After the last word it asks whether to go on to UpdownTwo. Other tests check that failed
 * loads show one box and open no window, and that lesson markup stays inert, renders fast and fits
 * the screen. Each test gets Danish settings, a new temporary lessons folder and a menu rooted
 * there. cleanup closes the windows and restores the catalogues.
 */
#include "boxanswerer.h"
#include "drill.h"
#include "drillprobe.h"
#include "lessonmarkup.h"
#include "pipetag.h"
#include "structurefixture.h"
#include "taskchooser.h"
#include "updownone.h"
#include "updowntwo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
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

// Written for every window, so tests that switch the language to English also find a gloss file.
const QByteArray danishGlosses = "illu\thus\n+rsuaq\tstor\n+nnguaq\tlille\n";
const QByteArray englishGlosses = "illu\thouse\n+rsuaq\tbig\n+nnguaq\tlittle\n";

// Builds the expected help tooltip from alternating morpheme and gloss cells, in the same HTML the
// window produces.
QString tableOf(const QStringList &cells)
{
    QStringList rows;
    for (int i = 0; i < cells.size(); i += 2)
        rows.append("<tr><td>" + cells.at(i) + "</td><td width='20'>&nbsp;</td><td>" +
                    cells.at(i + 1) + "</td></tr>");
    return "<font size='+2'><table>" + rows.join('\n') + "</table></font>";
}

} // namespace

class TestUpdownOne : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWordAndHelp_data();
    void showsWordAndHelp();
    void stepsThroughWords();
    void endQuestion_data();
    void endQuestion();
    void nextWindowFails();
    void lessonMarkup_data();
    void lessonMarkup();
    void refuses();

private:
    UpdownOne *open(const QByteArray &words);
    // Finds a label by object name, and gives null if the window has none.
    QLabel *label(QWidget *window, const char *name) { return window->findChild<QLabel *>(name); }

    QTemporaryDir settings;
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
};

void TestUpdownOne::initTestCase()
{
    StructureFixture::isolateSettings(settings.path());
    // Windows closed by a test must not end the application.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestUpdownOne::init()
{
    StructureFixture::resetSettings("danish");
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
}

void TestUpdownOne::cleanup()
{
    // Closes every window a test left open, then resets the catalogues that showsWordAndHelp
    // switches.
    DrillProbe::closeAll();
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, QString());
    menu.reset();
    tmp.reset();
}

UpdownOne *TestUpdownOne::open(const QByteArray &words)
{
    // Returns null on a write failure, so the caller's QVERIFY(window) fails instead of an
    // unrelated window being found.
    if (!StructureFixture::writeUpdown(tmp->path(), words, danishGlosses, englishGlosses))
        return nullptr;
    menu->showUpdownOne();
    return openWindow<UpdownOne>();
}

void TestUpdownOne::showsWordAndHelp_data()
{
    QTest::addColumn<QString>("language");
    // Expected in the catalogue's language. The button texts double as the keys for finding the
    // buttons.
    QTest::addColumn<QStringList>("texts"); // title, instruction, help, next
    QTest::addColumn<QStringList>("glosses");
    QTest::newRow("danish") << "danish"
                            << QStringList{"Ordbygning: Reception",
                                           "Prøv at forstå og at udtale følgende ord:", "Vis hjælp",
                                           "Gå til næste ord"}
                            << QStringList{"illu", "hus", "+rsuaq", "stor"};
    QTest::newRow("english") << "english"
                             << QStringList{"Word building: Reception",
                                            "Try to understand and to pronounce the following "
                                            "word:",
                                            "Show help", "Go to the next word"}
                             << QStringList{"illu", "house", "+rsuaq", "big"};
}

void TestUpdownOne::showsWordAndHelp()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, glosses);
    StructureFixture::resetSettings(language);
    // Loads the translations, so the window's texts come out in the row's language.
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, language);

    UpdownOne *window = open("illorsuaq\tillu+rsuaq\n");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), texts.at(0));
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QStringList labels;
    for (QLabel *l : window->findChildren<QLabel *>())
        labels.append(l->text());
    QVERIFY(labels.contains(texts.at(1)));
    // The word is shown in a centered heading, and the help stays hidden until asked for.
    QCOMPARE(label(window, "wordLabel")->text(), QString("<center><h2>illorsuaq</h2></center>"));
    QVERIFY(!label(window, "helpLabel")->isVisible());
    QVERIFY(button(window, texts.at(3))->isVisible());

    button(window, texts.at(2))->click();
    // The help button hides itself once used, and the segmented form appears in italics.
    QVERIFY(!button(window, texts.at(2))->isVisible());
    QVERIFY(label(window, "helpLabel")->isVisible());
    QCOMPARE(label(window, "helpLabel")->text(), QString("<center><i>illu+rsuaq</i></center>"));
    QCOMPARE(label(window, "helpLabel")->toolTip(), tableOf(glosses));
}

void TestUpdownOne::stepsThroughWords()
{
    const QStringList words{"illorsuaq", "illunnguaq", "illu"};
    const QStringList forms{"illu+rsuaq", "illu+nnguaq", "illu"};
    QVector<int> order{0, 1, 2};
    // Same seed before predicting and before loading, so order holds the index of the word shown
    // at each step.
    std::srand(5);
    Drill::shuffle(order);
    std::srand(5);
    UpdownOne *window = open("illorsuaq\tillu+rsuaq\nillunnguaq\tillu+nnguaq\nillu\tillu\n");
    QVERIFY(window);

    for (int i = 0; i < 3; ++i) {
        const int w = order.at(i);
        QCOMPARE(label(window, "wordLabel")->text(),
                 "<center><h2>" + words.at(w) + "</h2></center>");
        QVERIFY(!label(window, "helpLabel")->isVisible());
        QVERIFY(button(window, "Vis hjælp")->isVisible());
        button(window, "Vis hjælp")->click();
        QCOMPARE(label(window, "helpLabel")->text(), "<center><i>" + forms.at(w) + "</i></center>");
        QVERIFY(label(window, "helpLabel")->isVisible());
        // The last word is not advanced past, which would raise the end question.
        if (i < 2)
            button(window, "Gå til næste ord")->click();
    }
}

void TestUpdownOne::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    // Escape is treated like the no answer: no UpdownTwo opens.
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestUpdownOne::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    QPointer<UpdownOne> window = open("illorsuaq\tillu+rsuaq\n");
    QVERIFY(window);

    BoxAnswerer boxes;
    boxes.then(answer);
    // With a single word, advancing raises the end question at once.
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Færdig!"));
    QCOMPARE(boxes.seen.at(0).text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.at(0).buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    // The window may go away only after events are processed, so it is polled rather than checked
    // once.
    QTRY_VERIFY(window.isNull());
    QCOMPARE(openWindows<UpdownTwo>().size(), next ? 1 : 0);
    QVERIFY(openWindows<UpdownOne>().isEmpty());
}

void TestUpdownOne::nextWindowFails()
{
    QPointer<UpdownOne> window = open("illorsuaq\tillu+rsuaq\n");
    QVERIFY(window);
    // The word list goes before the next window loads it.
    QVERIFY(QFile::remove(tmp->filePath("updown/updown.txt")));
    const QString start = QDir::currentPath();
    // The top level of tmp holds no word list, so the working-folder fallback finds nothing
    // either.
    QVERIFY(QDir::setCurrent(tmp->path()));

    BoxAnswerer boxes;
    // The first answer says yes to the end question, and the second dismisses the Missing Data box
    // from the failed load.
    boxes.then("Ja, næste øvelse").then("OK");
    button(window, "Gå til næste ord")->click();
    // Restored before any check, so a failed comparison does not leave the working folder changed.
    QDir::setCurrent(start);
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen.at(1).title, QString("Missing Data!"));
    QCOMPARE(boxes.seen.at(1).text, QString("Data files missing from lessons/updown/"));
    QTRY_VERIFY(window.isNull());
    QVERIFY(openWindows<UpdownTwo>().isEmpty());
}

void TestUpdownOne::lessonMarkup_data()
{
    // Rows come from the shared LessonMarkup helper, which supplies the text, shown, italic and
    // cutsWhatFollows columns.
    LessonMarkup::addRows();
}

void TestUpdownOne::lessonMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, italic);
    QFETCH(bool, cutsWhatFollows);
    // The word, its segmented form and a gloss hold the text. A tag that
    // loads would open the pipe, which frees its reader at once.
    const PipeTag pipe(tmp->path(), 0);
    QVERIFY(pipe.isValid());
    const QByteArray lesson = text.toUtf8();
    // The lesson text is the word, the first morpheme of the segmented form, and the gloss of
    // +rsuaq, so every label shows it.
    QVERIFY(StructureFixture::writeUpdown(tmp->path(), lesson + "\t" + lesson + "+rsuaq\n",
                                          "+rsuaq\t" + lesson + "\n", englishGlosses));
    QElapsedTimer clock;
    clock.start();
    menu->showUpdownOne();
    UpdownOne *window = openWindow<UpdownOne>();
    QVERIFY(window);
    // Painting lays out the rich text, which is when a tag would try to load something.
    window->grab();
    // Markup must not slow opening the window beyond the helper's bound.
    QVERIFY2(clock.elapsed() < LessonMarkup::openBoundMs,
             qPrintable(QString("%1 ms").arg(clock.elapsed())));
    QVERIFY(!pipe.sawReader());
    QVERIFY2(LessonMarkup::fitsScreen(window->frameGeometry().size()),
             qPrintable(QString("%1 x %2").arg(window->width()).arg(window->height())));

    const QString word = label(window, "wordLabel")->text();
    QVERIFY2(LessonMarkup::wraps(word, "<center><h2>", "</h2></center>"), qPrintable(word));
    QCOMPARE(LessonMarkup::shown(word), LessonMarkup::unspaced(shown));
    QCOMPARE(LessonMarkup::italicX(word), italic);

    button(window, "Vis hjælp")->click();
    QLabel *help = label(window, "helpLabel");
    QVERIFY2(LessonMarkup::wraps(help->text(), "<center><i>", "</i></center>"),
             qPrintable(help->text()));
    QCOMPARE(LessonMarkup::shown(help->text()),
             LessonMarkup::unspaced(cutsWhatFollows ? shown : shown + "+rsuaq"));
    QVERIFY2(help->toolTip().endsWith("</td></tr></table></font>"), qPrintable(help->toolTip()));
    // Shows and paints the tooltip as well, so the gloss table's markup is also rendered before
    // the pipe is checked again.
    QToolTip::showText(window->geometry().center(), help->toolTip(), help);
    window->grab();
    QToolTip::hideText();
    QVERIFY(!pipe.sawReader());
}

void TestUpdownOne::refuses()
{
    QVERIFY(StructureFixture::writeUpdown(tmp->path(), "illu\tillu\n", danishGlosses, ""));
    // Only Danish glosses remain, and the language switches to English, so the load finds its
    // gloss file missing.
    QFile::remove(tmp->filePath("updown/english_gloss.txt"));
    StructureFixture::resetSettings("english");
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showUpdownOne();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Missing Data!"));
    QCOMPARE(boxes.seen.at(0).text, QString("Data files missing from lessons/updown/"));
    QVERIFY(openWindows<UpdownOne>().isEmpty());

    // The menu carries on.
    StructureFixture::resetSettings("danish");
    menu->showUpdownOne();
    QVERIFY(openWindow<UpdownOne>());
}

QTEST_MAIN(TestUpdownOne)
#include "tst_updownone.moc"
