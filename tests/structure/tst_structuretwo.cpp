/*
 * Tests the form-new-words drill windows opened by showStructureTwo, showStructureFour and
 * showStructureSix on sets ./1/ to ./3/. It checks their texts, the task label built from each
 * row, verdicts, giving up, lesson markup in the data, the end-of-set chain into the listening
 * drill, and the error boxes for bad data. A row is tab separated: town name, expected answer, and
 * a note shown in brackets after the town name only when the row has exactly three fields. Message
 * boxes are answered in advance and recorded by BoxAnswerer. A message handler installed around
 * opening the window turns any Qt warning into a failure.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonmarkup.h"
#include "markuplayout.h"
#include "pipetag.h"
#include "structurefixture.h"
#include "structurethree.h"
#include "structuretwo.h"
#include "taskchooser.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <cstdlib>
#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

namespace
{

// Centred bold span in the given colour, the form every plain verdict label takes.
QString markup(const char *colour, const QString &text)
{
    return QString("<center><span style='color: %1;'><b>").arg(colour) + text +
           "</b></span></center>";
}

// Texts of every QLabel below the window, for checks that do not depend on which label holds a
// text.
QStringList labelTexts(QWidget *window)
{
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

// Warnings kept by keepWarnings, cleared before each capture in texts().
QStringList warnings;

// Message handler used only while the menu opens a window in texts(). It keeps warning messages
// and drops every other message type.
void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The offscreen platform tells what it cannot do; that is no fault of ours.
    if (type == QtWarningMsg && !message.startsWith("This plugin does not support"))
        warnings.append(message);
}

} // namespace

class TestStructureTwo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void texts_data();
    void texts();
    void task_data();
    void task();
    void verdicts_data();
    void verdicts();
    void givesUp();
    void lessonMarkup_data();
    void lessonMarkup();
    void courseChain_data();
    void courseChain();
    void unknownSet();
    void refuses();

private:
    // Set "./1/" with these rows, each with its recordings, opened from the menu.
    StructureTwo *open(const QByteArray &pairs, const QStringList &recordings);
    // Label holding the heading with the town name and the task line.
    QLabel *taskLabel(QWidget *window) { return window->findChild<QLabel *>("taskLabel"); }
    QLineEdit *answerEdit(QWidget *window) { return window->findChild<QLineEdit *>("answerEdit"); }

    // Settings folder for the whole run, given to isolateSettings once.
    QTemporaryDir settings;
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
};

void TestStructureTwo::initTestCase()
{
    StructureFixture::isolateSettings(settings.path());
    // Otherwise closing the last drill window in one test would quit the application before the
    // later tests run.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestStructureTwo::init()
{
    StructureFixture::resetSettings("danish");
    tmp.reset(new QTemporaryDir);
    // The menu's only lesson path points at this test's fresh temporary folder.
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
}

void TestStructureTwo::cleanup()
{
    // Windows close first and the catalogues reset, and the menu goes before the folder it points
    // at.
    DrillProbe::closeAll();
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, QString());
    menu.reset();
    tmp.reset();
}

StructureTwo *TestStructureTwo::open(const QByteArray &pairs, const QStringList &recordings)
{
    // Writes set "./1/" without a recording length, then opens drill 1.2 from the menu; returns
    // null if the set could not be written.
    if (!StructureFixture::writeSet(tmp->path(), "./1/", pairs, recordings))
        return nullptr;
    menu->showStructureTwo();
    return openWindow<StructureTwo>();
}

void TestStructureTwo::texts_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("language");  // null: no catalogues
    QTest::addColumn<QStringList>("texts"); // title, instruction, task text for Nuuk

    QTest::newRow("1.2 danish")
        << "showStructureTwo"
        << "./1/"
        << "danish"
        << QStringList{"Strukturøvelse 1.2: Dan nye ord",
                       "Endelsen -miu danner ordet for en person fra en by. Dan ordet for en "
                       "person fra byen, og skriv det.",
                       "Skriv ordet for en person fra Nuuk:"};
    QTest::newRow("2.1 danish")
        << "showStructureFour"
        << "./2/"
        << "danish"
        << QStringList{"Strukturøvelse 2.1: Dan nye ord",
                       "Endelsen -mi (efter et flertals-t: -ni) betyder \"i\". Dan ordet for \"i "
                       "byen\", og skriv det.",
                       "Skriv \"i Nuuk\" på grønlandsk:"};
    QTest::newRow("3.1 danish")
        << "showStructureSix"
        << "./3/"
        << "danish"
        << QStringList{"Strukturøvelse 3.1: Dan nye ord",
                       "Endelsen -mut (efter et flertals-t: -nut) betyder \"til\". Dan ordet for "
                       "\"til byen\", og skriv det.",
                       "Skriv \"til Nuuk\" på grønlandsk:"};
    QTest::newRow("1.2 english")
        << "showStructureTwo"
        << "./1/"
        << "english"
        << QStringList{"Structure drill 1.2: Form new words",
                       "The ending -miu forms the word for a person from a town. Form the word "
                       "for a person from the town and write it.",
                       "Write the word for a person from Nuuk:"};
    QTest::newRow("2.1 english")
        << "showStructureFour"
        << "./2/"
        << "english"
        << QStringList{"Structure drill 2.1: Form new words",
                       "The ending -mi (after a plural t: -ni) means \"in\". Form the word for "
                       "\"in the town\" and write it.",
                       "Write \"in Nuuk\" in Greenlandic:"};
    QTest::newRow("3.1 english")
        << "showStructureSix"
        << "./3/"
        << "english"
        << QStringList{"Structure drill 3.1: Form new words",
                       "The ending -mut (after a plural t: -nut) means \"to\". Form the word for "
                       "\"to the town\" and write it.",
                       "Write \"to Nuuk\" in Greenlandic:"};
    // Without catalogues the instruction and task line are their keys. The heading still names
    // Nuuk, but the second task line is the key, which holds no town name.
    QTest::newRow("no catalogue: the keys, no town name in the task")
        << "showStructureFour"
        << "./2/" << QString()
        << QStringList{"Strukturøvelse 2.1: Dan nye ord", "structure 2 ./2/",
                       "structure 2.form ./2/"};
}

void TestStructureTwo::texts()
{
    QFETCH(QString, slot);
    QFETCH(QString, set);
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    // A null language has no settings name, so Danish is set and only the catalogues are dropped.
    StructureFixture::resetSettings(language.isNull() ? "danish" : language);
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, language);
    QVERIFY(StructureFixture::writeSet(tmp->path(), set, "Nuuk\tNuummi\n", {"Nuuk", "Nuummi"}));

    warnings.clear();
    // The handler is swapped in only around the slot call and restored before the check, so later
    // output goes to the usual handler. Any kept warning fails the comparison and appears in it,
    // joined by "|".
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.toLatin1().constData()));
    qInstallMessageHandler(previous);
    QCOMPARE(warnings.join("|"), QString());

    StructureTwo *window = openWindow<StructureTwo>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), texts.at(0));
    QVERIFY(labelTexts(window).contains(texts.at(1)));
    // The heading shows a language-dependent caption and the town in bold at a larger size, then
    // the task line from the catalogue, each line ended by <br>.
    const QString town = language == "english" ? "Town name:" : "Bynavn:";
    QCOMPARE(taskLabel(window)->text(),
             "<font size='+3'>" + town + " <b>Nuuk</b></font><br>" + texts.at(2) + "<br>");
    QVERIFY(button(window, "Check")->isVisible());
    QVERIFY(answerEdit(window)->text().isEmpty());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
}

void TestStructureTwo::task_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("heading"); // what follows "Bynavn: "
    QTest::addColumn<QString>("seen");    // the task's first line as the student reads it
    // The second column is the heading after "Bynavn: " as written, and the third is its first
    // line as the student reads it once the tags are gone.
    QTest::newRow("two fields") << QByteArray("Nuuk\tNuummiu") << "<b>Nuuk</b>"
                                << "Bynavn: Nuuk";
    QTest::newRow("a note") << QByteArray("Nuuk\tNuummiu\tk > mm") << "<b>Nuuk</b> (k > mm)"
                            << "Bynavn: Nuuk (k > mm)";
    // The line's end is trimmed, so a third field is never empty.
    QTest::newRow("a TAB at the end: two fields")
        << QByteArray("Nuuk\tNuummiu\t \t") << "<b>Nuuk</b>"
        << "Bynavn: Nuuk";
    QTest::newRow("an empty third of four fields")
        << QByteArray("Nuuk\tNuummiu\t\tx") << "<b>Nuuk</b>"
        << "Bynavn: Nuuk";
    QTest::newRow("four fields: no note") << QByteArray("Nuuk\tNuummiu\tk > mm\tx") << "<b>Nuuk</b>"
                                          << "Bynavn: Nuuk";
    // Markup in a field passes through as rich text: the heading keeps <i> and <u>, and the
    // student sees only the letters.
    QTest::newRow("markup in a field is rich text")
        << QByteArray("<i>Nuuk</i>\tNuummiu\t<u>k</u>") << "<b><i>Nuuk</i></b> (<u>k</u>)"
        << "Bynavn: Nuuk (k)";
}

void TestStructureTwo::task()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, heading);
    QFETCH(QString, seen);
    // The first two fields also name the recordings the set needs.
    const QStringList fields = QString::fromUtf8(row).split('\t');
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, "danish");
    StructureTwo *window = open(row + "\n", fields.mid(0, 2));
    QVERIFY(window);
    // The lesson's markup in the fields renders as it is written.
    const QString written = "<font size='+3'>Bynavn: " + heading +
                            "</font><br>Skriv ordet for en person fra " + fields.at(0) + ":<br>";
    const QString difference = MarkupLayout::difference(
        MarkupLayout::describe(written), MarkupLayout::describe(taskLabel(window)->text()));
    // An empty difference is required, and any difference is printed as the failure message.
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QTextDocument shown;
    shown.setHtml(taskLabel(window)->text());
    // The plain text's first line is the heading as shown, without any tags.
    QCOMPARE(shown.toPlainText().split('\n').first(), seen);
    QCOMPARE(taskLabel(window)->textFormat(), Qt::RichText);
}

void TestStructureTwo::verdicts_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("giveUp");
    const QString right = markup("darkgreen", "Korrekt!");
    const QString nearly = markup("#808000", "Næsten korrekt.\nStore og små bogstaver gælder...");
    const QString wrong = markup("darkred", "Ikke korrekt.\nPrøv igen...");
    const QByteArray nuuk = "Nuuk\tNuummiu";
    QTest::newRow("right") << nuuk << "Nuummiu" << right << false;
    QTest::newRow("letter case only") << nuuk << "nuummiu" << nearly << true;
    QTest::newRow("leading blank") << nuuk << " Nuummiu" << wrong << true;
    QTest::newRow("the town name") << nuuk << "Nuuk" << wrong << true;
    // With an empty expected answer, verdicts() writes recordings for "Nuuk" and an empty name,
    // since it takes the row's first two fields.
    QTest::newRow("empty field 1: the empty answer is right")
        << QByteArray("Nuuk\t\tnote") << "" << right << false;
}

void TestStructureTwo::verdicts()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, answer);
    QFETCH(QString, verdict);
    QFETCH(bool, giveUp);
    const QStringList fields = QString::fromUtf8(row).split('\t');
    StructureTwo *window = open(row + "\n", fields.mid(0, 2));
    QVERIFY(window);
    // Each answer is checked by the button and by Return, and both must give the same verdict with
    // the answer left selected.
    for (bool byReturn : {false, true}) {
        answerEdit(window)->setText(answer);
        if (byReturn)
            QTest::keyClick(answerEdit(window), Qt::Key_Return);
        else
            button(window, "Check")->click();
        QCOMPARE(DrillProbe::verdictLabel(window)->text(), verdict);
        QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
        QCOMPARE(button(window, "Giv op...")->isVisible(), giveUp);
        QCOMPARE(answerEdit(window)->selectedText(), answer);
    }
}

void TestStructureTwo::givesUp()
{
    std::srand(1); // keeps the two rows in file order
    StructureTwo *window =
        open("Nuuk\tNuummiu\nPaamiut\tPaamiormiu\n", {"Nuuk", "Nuummiu", "Paamiut", "Paamiormiu"});
    QVERIFY(window);
    BoxAnswerer boxes;
    boxes.then("OK");
    answerEdit(window)->setText("Nuukmiu");
    button(window, "Check")->click();
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Hrhm..."));
    QCOMPARE(boxes.seen.at(0).text, QString("<h1>Det korrekte ord var:</h1><br>Nuummiu"));
    // After giving up, the task label names the second row's town.
    QVERIFY(taskLabel(window)->text().contains("<b>Paamiut</b>"));
    QVERIFY(answerEdit(window)->text().isEmpty());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    QVERIFY(!button(window, "Giv op...")->isVisible());
}

void TestStructureTwo::lessonMarkup_data()
{
    // The rows come from LessonMarkup and carry the text, shown and italic columns fetched below.
    LessonMarkup::addRows();
}

void TestStructureTwo::lessonMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, italic);
    // The town name names its recording too; no file name is that long.
    if (text.size() > 200)
        QSKIP("a town name this long has no recording, so its set never opens");
    // The town name, the formed word and the note hold the text. A tag
    // that loads would open the pipe, which frees its reader at once.
    const PipeTag pipe(tmp->path(), 0);
    // The pipe must exist before the window opens. sawReader is checked after opening and again
    // after the answer box.
    QVERIFY(pipe.isValid());
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, "danish");
    // The same text fills the town name, the formed word and the note, and it is also the one
    // recording's name.
    QVERIFY(StructureFixture::writeSet(
        tmp->path(), "./1/", (QStringList{text, text, text}.join('\t') + "\n").toUtf8(), {text}));
    QElapsedTimer clock;
    clock.start();
    menu->showStructureTwo();
    StructureTwo *window = openWindow<StructureTwo>();
    QVERIFY(window);
    // grab renders the window, so the cost of laying out the markup falls within the timed span.
    window->grab();
    // Opening and rendering must stay within LessonMarkup's time bound, and the elapsed time is
    // printed on failure.
    QVERIFY2(clock.elapsed() < LessonMarkup::openBoundMs,
             qPrintable(QString("%1 ms").arg(clock.elapsed())));
    QVERIFY(!pipe.sawReader());
    QVERIFY2(LessonMarkup::fitsScreen(window->frameGeometry().size()),
             qPrintable(QString("%1 x %2").arg(window->width()).arg(window->height())));

    const QString task = taskLabel(window)->text();
    QVERIFY2(LessonMarkup::wraps(task, "<font size='+3'>Bynavn: <b>", ":<br>"), qPrintable(task));
    // The town name, the bracketed note and the task line all show the same text, compared after
    // LessonMarkup's unspacing.
    QCOMPARE(LessonMarkup::shown(task),
             LessonMarkup::unspaced("Bynavn: " + shown + " (" + shown +
                                    ")Skriv ordet for en person fra " + shown + ":"));
    QCOMPARE(LessonMarkup::italicX(task), italic);

    BoxAnswerer boxes;
    // Giving up on the only row shows the answer box and then the end question, answered no so
    // nothing else opens.
    boxes.then("OK").then("Nej, tilbage til menuen");
    answerEdit(window)->setText("Nuuk");
    button(window, "Check")->click();
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 2);
    const QString box = boxes.seen.at(0).text;
    // The answer box must fit the screen too, and its size is printed on failure.
    QVERIFY2(LessonMarkup::fitsScreen(boxes.seen.at(0).size),
             qPrintable(QString("%1 x %2")
                            .arg(boxes.seen.at(0).size.width())
                            .arg(boxes.seen.at(0).size.height())));
    QVERIFY2(LessonMarkup::wraps(box, "<h1>Det korrekte ord var:</h1><br>", ""), qPrintable(box));
    QCOMPARE(LessonMarkup::shown(box), LessonMarkup::unspaced("Det korrekte ord var:" + shown));
    QCOMPARE(LessonMarkup::italicX(box), italic);
    QVERIFY(!pipe.sawReader());
}

void TestStructureTwo::courseChain_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("next"); // the title of the window that opens, or empty
    // Each "yes" opens the listening drill on the same set.
    QTest::newRow("1.2 yes") << "showStructureTwo"
                             << "./1/"
                             << "Ja, næste øvelse"
                             << "Strukturøvelse 1.3: Lyt, forstå, dan ord";
    QTest::newRow("2.1 yes") << "showStructureFour"
                             << "./2/"
                             << "Ja, næste øvelse"
                             << "Strukturøvelse 2.2: Lyt, forstå, dan ord";
    QTest::newRow("3.1 yes") << "showStructureSix"
                             << "./3/"
                             << "Ja, næste øvelse"
                             << "Strukturøvelse 3.2: Lyt, forstå, dan ord";
    QTest::newRow("no") << "showStructureFour"
                        << "./2/"
                        << "Nej, tilbage til menuen" << QString();
    QTest::newRow("Escape") << "showStructureSix"
                            << "./3/" << BoxAnswerer::pressEscape << QString();
}

void TestStructureTwo::courseChain()
{
    QFETCH(QString, slot);
    QFETCH(QString, set);
    QFETCH(QString, answer);
    QFETCH(QString, next);
    QVERIFY(StructureFixture::writeSet(tmp->path(), set, "Nuuk\tNuummi\n", {"Nuuk", "Nuummi"}));
    // invokeMethod returns false, and the check fails, if the menu has no slot by that name.
    QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.toLatin1().constData()));
    QPointer<StructureTwo> window = openWindow<StructureTwo>();
    QVERIFY(window);

    BoxAnswerer boxes;
    boxes.then(answer);
    // The set has one row, so moving on past it raises the end question at once.
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Færdig!"));
    QCOMPARE(boxes.seen.at(0).text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.at(0).buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    QTRY_VERIFY(window.isNull());
    // Only "yes" opens the listening drill, and its instruction key ends with this row's set path.
    StructureThree *third = openWindow<StructureThree>();
    QCOMPARE(third ? third->windowTitle() : QString(), next);
    if (third)
        QVERIFY(labelTexts(third).contains("structure 3 " + set));
}

// The window is opened straight on set ./4/ instead of through a menu slot. Even "yes" to the end
// question leaves it with no next drill, so it closes and neither drill window remains.
void TestStructureTwo::unknownSet()
{
    QVERIFY(StructureFixture::writeSet(tmp->path(), "./4/", "Nuuk\tNuummi\n", {"Nuuk", "Nuummi"}));
    QPointer<StructureTwo> window = menu->openWindow<StructureTwo>("./4/", "x", menu.get());
    QVERIFY(window);
    BoxAnswerer boxes;
    boxes.then("Ja, næste øvelse");
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QTRY_VERIFY(window.isNull());
    QVERIFY(openWindows<StructureThree>().isEmpty());
    QVERIFY(openWindows<StructureTwo>().isEmpty());
}

void TestStructureTwo::refuses()
{
    // The only row begins with "#" and no recordings are written, and the expected box reports a
    // read error rather than a missing sound file.
    QVERIFY(StructureFixture::writeSet(tmp->path(), "./3/", "# Nuuk\tNuummut\n", {}));
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showStructureSix();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Data Error!"));
    QCOMPARE(boxes.seen.at(0).text, QString("Failed to read data files!"));
    // After the error box no drill window may be left open.
    QVERIFY(openWindows<StructureTwo>().isEmpty());
}

QTEST_MAIN(TestStructureTwo)
#include "tst_structuretwo.moc"
