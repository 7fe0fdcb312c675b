/*
 * Tests the listen-and-form drill windows opened by the menu slots showStructureThree,
 * showStructureFive and showStructureSeven on sets ./1/, ./2/ and ./3/. Each window holds two
 * media objects, one for the town name and one for the formed word. The tests check that only the
 * town name plays by itself, while the formed word waits for a right answer and a click on the
 * hear-correct button. Verdicts, giving up, the end-of-set question and what each answer to it
 * opens are checked through BoxAnswerer's record of every message box, and init and cleanup give
 * each test function a fresh lesson folder and menu.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonfixture.h"
#include "structurefixture.h"
#include "structurethree.h"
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

// Same centred bold verdict span as in the other drills. The right verdict of this drill has more
// text, so it is spelt out in full below.
QString markup(const char *colour, const QString &text)
{
    return QString("<center><span style='color: %1;'><b>").arg(colour) + text +
           "</b></span></center>";
}

// A right answer adds an unbolded line asking the student to say the word first, placed outside
// the coloured span but inside the centring.
const QString rightVerdict = "<center><span style='color: darkgreen;'><b>Korrekt!</b></span><br>"
                             "Prøv nu selv at udtale ordet inden du hører den korrekte "
                             "udtale.</center>";

QStringList labelTexts(QWidget *window)
{
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

// Finds a media object by its object name, which is null if the window has none by that name.
Phonon::MediaObject *player(QWidget *window, const char *name)
{
    return window->findChild<Phonon::MediaObject *>(name);
}

// Reduces the media object's current source to a bare file name such as Nuuk.wav, so checks need
// not know the folder.
QString playing(Phonon::MediaObject *media)
{
    return QFileInfo(media->currentSource().url().toLocalFile()).fileName();
}

} // namespace

class TestStructureThree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void texts_data();
    void texts();
    void playsInOrder();
    void verdicts_data();
    void verdicts();
    void hearCorrectStaysForTheRow();
    void givesUp();
    void courseChain_data();
    void courseChain();
    void refuses();

private:
    StructureThree *open(const QByteArray &pairs, const QStringList &recordings, int ms = 300);
    QLineEdit *answerEdit(QWidget *window) { return window->findChild<QLineEdit *>("answerEdit"); }
    // Types the text and presses Check, the usual way these tests get a verdict.
    void answer(QWidget *window, const QString &text)
    {
        answerEdit(window)->setText(text);
        button(window, "Check")->click();
    }

    // Settings folder for the whole run, given to isolateSettings once.
    QTemporaryDir settings;
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
};

void TestStructureThree::initTestCase()
{
    StructureFixture::isolateSettings(settings.path());
    // Otherwise closing the last drill window in one test would quit the application before the
    // later tests run.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestStructureThree::init()
{
    StructureFixture::resetSettings("danish");
    tmp.reset(new QTemporaryDir);
    // The menu's only lesson path points at this test's fresh temporary folder.
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
}

void TestStructureThree::cleanup()
{
    // Windows close first and the catalogues reset, and the menu goes before the folder it points
    // at.
    DrillProbe::closeAll();
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, QString());
    menu.reset();
    tmp.reset();
}

StructureThree *TestStructureThree::open(const QByteArray &pairs, const QStringList &recordings,
                                         int ms)
{
    if (!StructureFixture::writeSet(tmp->path(), "./1/", pairs, recordings, ms))
        return nullptr;
    menu->showStructureThree();
    return openWindow<StructureThree>();
}

void TestStructureThree::texts_data()
{
    // The slot column holds a menu slot's plain name. texts() invokes it through the meta-object
    // system, so each row opens one of the three drills of this class.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("language");  // null: no catalogues
    QTest::addColumn<QStringList>("texts"); // title, instruction, form label

    QTest::newRow("1.3 danish") << "showStructureThree"
                                << "./1/"
                                << "danish"
                                << QStringList{"Strukturøvelse 1.3: Lyt, forstå, dan ord",
                                               "Lyt til bynavnet, og skriv ordet for en person "
                                               "fra byen (-miu).",
                                               "En person fra byen:"};
    QTest::newRow("2.2 danish") << "showStructureFive"
                                << "./2/"
                                << "danish"
                                << QStringList{"Strukturøvelse 2.2: Lyt, forstå, dan ord",
                                               "Lyt til bynavnet, og skriv ordet for \"i byen\" "
                                               "(-mi eller -ni).",
                                               "I byen:"};
    QTest::newRow("3.2 danish") << "showStructureSeven"
                                << "./3/"
                                << "danish"
                                << QStringList{"Strukturøvelse 3.2: Lyt, forstå, dan ord",
                                               "Lyt til bynavnet, og skriv ordet for \"til byen\" "
                                               "(-mut eller -nut).",
                                               "Til byen:"};
    QTest::newRow("1.3 english") << "showStructureThree"
                                 << "./1/"
                                 << "english"
                                 << QStringList{
                                        "Structure drill 1.3: Listen, understand, form words",
                                        "Listen to the town name and write the word for a "
                                        "person from the town (-miu).",
                                        "A person from the town:"};
    QTest::newRow("2.2 english") << "showStructureFive"
                                 << "./2/"
                                 << "english"
                                 << QStringList{
                                        "Structure drill 2.2: Listen, understand, form words",
                                        "Listen to the town name and write the word for "
                                        "\"in the town\" (-mi or -ni).",
                                        "In the town:"};
    QTest::newRow("3.2 english") << "showStructureSeven"
                                 << "./3/"
                                 << "english"
                                 << QStringList{
                                        "Structure drill 3.2: Listen, understand, form words",
                                        "Listen to the town name and write the word for "
                                        "\"to the town\" (-mut or -nut).",
                                        "To the town:"};
    // Without catalogues the instruction and the form label show their keys, built from the drill
    // number and the set path, e.g. "structure 3.form ./3/".
    QTest::newRow("no catalogue: the keys")
        << "showStructureSeven"
        << "./3/" << QString()
        << QStringList{"Strukturøvelse 3.2: Lyt, forstå, dan ord", "structure 3 ./3/",
                       "structure 3.form ./3/"};
}

void TestStructureThree::texts()
{
    QFETCH(QString, slot);
    QFETCH(QString, set);
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    // Settings stay Danish from init, and only the catalogue language changes between rows.
    StructureFixture::useCatalogues(KAVELU_DEMO_LESSONS, language);
    QVERIFY(StructureFixture::writeSet(tmp->path(), set, "Nuuk\tNuummut\n", {"Nuuk", "Nuummut"}));
    // invokeMethod returns false, and the check fails, if the menu has no slot by that name.
    QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.toLatin1().constData()));
    StructureThree *window = openWindow<StructureThree>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), texts.at(0));
    const QStringList labels = labelTexts(window);
    QVERIFY2(labels.contains(texts.at(1)), qPrintable(labels.join('|')));
    QVERIFY(labels.contains(texts.at(2)));
    const bool english = language == "english";
    // Under English the Danish captions go through the StructureThree translation context, so the
    // expected button texts come from the loaded catalogue.
    for (const char *text : {"Lyt igen", "Check", "Gå til næste ord"})
        QVERIFY(button(window, english ? QCoreApplication::translate("StructureThree", text)
                                       : QString(text))
                    ->isVisible());
    // The hear-correct and give-up buttons stay hidden until a verdict is given.
    QVERIFY(!button(window, english ? "Hear the correct pronunciation" : "Hør den korrekte udtale")
                 ->isVisible());
    QVERIFY(!button(window, english ? "Give up..." : "Giv op...")->isVisible());
}

void TestStructureThree::playsInOrder()
{
    const int length = 600;
    std::srand(1); // keeps the two rows in file order
    StructureThree *window = open("Nuuk\tNuummiu\nPaamiut\tPaamiormiu\n",
                                  {"Nuuk", "Nuummiu", "Paamiut", "Paamiormiu"}, length);
    QVERIFY(window);
    Phonon::MediaObject *media = player(window, "media");
    Phonon::MediaObject *correct = player(window, "correctMedia");
    // Before anything plays, both media objects already hold the first row's files: the town name
    // in "media" and the formed word in "correctMedia".
    QVERIFY(media && correct);
    QCOMPARE(playing(media), QString("Nuuk.wav"));
    QCOMPARE(playing(correct), QString("Nuummiu.wav"));
    QSignalSpy baseDone(media, SIGNAL(finished()));
    QSignalSpy formedDone(correct, SIGNAL(finished()));

    // First the town name, whole, and nothing else.
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, 20000);
    // The formed word must not start together with the town name.
    QVERIFY(correct->state() != Phonon::PlayingState);
    QVERIFY(baseDone.wait(length + 20000));
    QVERIFY(clock.elapsed() >= length - 100);
    QCOMPARE(formedDone.count(), 0);

    // The formed word only once the answer is right, and only when asked for.
    answer(window, "Nuummiu");
    QVERIFY(button(window, "Hør den korrekte udtale")->isVisible());
    QTest::qWait(300);
    QVERIFY(correct->state() != Phonon::PlayingState);
    clock.restart();
    button(window, "Hør den korrekte udtale")->click();
    QTRY_COMPARE_WITH_TIMEOUT(correct->state(), Phonon::PlayingState, 20000);
    // Playing the formed word leaves the town name silent, and the town name's finished count
    // stays at the single earlier play.
    QVERIFY(media->state() != Phonon::PlayingState);
    QVERIFY(formedDone.wait(length + 20000));
    QVERIFY(clock.elapsed() >= length - 100);
    QCOMPARE(baseDone.count(), 1);

    // "Lyt igen" is the town name again.
    button(window, "Lyt igen")->click();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, 20000);
    QVERIFY(baseDone.wait(length + 20000));

    // The next row: its town name plays, its formed word waits.
    button(window, "Gå til næste ord")->click();
    QCOMPARE(playing(media), QString("Paamiut.wav"));
    QCOMPARE(playing(correct), QString("Paamiormiu.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, 20000);
    QVERIFY(correct->state() != Phonon::PlayingState);
    QVERIFY(baseDone.wait(length + 20000));
    QCOMPARE(formedDone.count(), 1);
}

void TestStructureThree::verdicts_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("giveUp");
    QTest::addColumn<bool>("hearCorrect");
    // Here the right answer is the formed word. Only a right answer shows the hear-correct button,
    // and every other verdict shows give-up instead.
    QTest::newRow("right") << "Nuummiu" << rightVerdict << false << true;
    QTest::newRow("letter case only")
        << "NUUMMIU" << markup("#808000", "Næsten korrekt.\nStore og små bogstaver gælder...")
        << true << false;
    QTest::newRow("trailing blank")
        << "Nuummiu " << markup("darkred", "Ikke korrekt.\nPrøv igen...") << true << false;
    QTest::newRow("the town name")
        << "Nuuk" << markup("darkred", "Ikke korrekt.\nPrøv igen...") << true << false;
}

void TestStructureThree::verdicts()
{
    QFETCH(QString, answer);
    QFETCH(QString, verdict);
    QFETCH(bool, giveUp);
    QFETCH(bool, hearCorrect);
    StructureThree *window = open("Nuuk\tNuummiu\n", {"Nuuk", "Nuummiu"});
    QVERIFY(window);
    answerEdit(window)->setText(answer);
    // Return in the edit does what Check does.
    QTest::keyClick(answerEdit(window), Qt::Key_Return);
    QCOMPARE(DrillProbe::verdictLabel(window)->text(), verdict);
    QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
    QCOMPARE(button(window, "Giv op...")->isVisible(), giveUp);
    QCOMPARE(button(window, "Hør den korrekte udtale")->isVisible(), hearCorrect);
    QCOMPARE(answerEdit(window)->selectedText(), answer);
}

// Once the row has been answered right, the hear-correct button stays for the rest of the row even
// after a later wrong answer, and the next row hides it along with give-up and the verdict.
void TestStructureThree::hearCorrectStaysForTheRow()
{
    std::srand(1);
    StructureThree *window =
        open("Nuuk\tNuummiu\nPaamiut\tPaamiormiu\n", {"Nuuk", "Nuummiu", "Paamiut", "Paamiormiu"});
    QVERIFY(window);
    answer(window, "Nuummiu");
    QVERIFY(!button(window, "Giv op...")->isVisible());
    answer(window, "Nuummi");
    QCOMPARE(DrillProbe::verdictLabel(window)->text(),
             markup("darkred", "Ikke korrekt.\nPrøv igen..."));
    QVERIFY(button(window, "Giv op...")->isVisible());
    QVERIFY(button(window, "Hør den korrekte udtale")->isVisible());

    button(window, "Gå til næste ord")->click();
    QVERIFY(!button(window, "Hør den korrekte udtale")->isVisible());
    QVERIFY(!button(window, "Giv op...")->isVisible());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    QVERIFY(answerEdit(window)->text().isEmpty());
}

// Gives up on both rows. On the first the window moves on to Paamiut, and on the last the answer
// box is followed by the end question, so three boxes are seen in all, answered in queue order.
void TestStructureThree::givesUp()
{
    std::srand(1);
    StructureThree *window =
        open("Nuuk\tNuummiu\nPaamiut\tPaamiormiu\n", {"Nuuk", "Nuummiu", "Paamiut", "Paamiormiu"});
    QVERIFY(window);
    BoxAnswerer boxes;
    boxes.then("OK");
    answer(window, "x");
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Hrhm..."));
    QCOMPARE(boxes.seen.at(0).text, QString("<h1>Det korrekte ord var:</h1><br>Nuummiu"));
    // Giving up on the first row loads the second row's town name.
    QCOMPARE(playing(player(window, "media")), QString("Paamiut.wav"));

    // On the last row: the answer, then the end question.
    boxes.then("OK").then("Nej, tilbage til menuen");
    answer(window, "x");
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 3);
    QCOMPARE(boxes.seen.at(1).text, QString("<h1>Det korrekte ord var:</h1><br>Paamiormiu"));
    QCOMPARE(boxes.seen.at(2).title, QString("Færdig!"));
}

// The next column is either the title of the drill window that opens, or a booklet path ending in
// .pdf. A null value means nothing opens.
void TestStructureThree::courseChain_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("next"); // title of the window that opens, or the booklet
    QTest::newRow("1.3 yes") << "showStructureThree"
                             << "./1/"
                             << "Ja, næste øvelse"
                             << "Strukturøvelse 2.1: Dan nye ord";
    QTest::newRow("2.2 yes") << "showStructureFive"
                             << "./2/"
                             << "Ja, næste øvelse"
                             << "Strukturøvelse 3.1: Dan nye ord";
    // On the last drill of the chain, "yes" opens the lecture booklet instead of another drill
    // window.
    QTest::newRow("3.2 yes: the booklet of lecture 5") << "showStructureSeven"
                                                       << "./3/"
                                                       << "Ja, næste øvelse"
                                                       << "5_1/danish/lecture.pdf";
    QTest::newRow("3.2 no") << "showStructureSeven"
                            << "./3/"
                            << "Nej, tilbage til menuen" << QString();
    QTest::newRow("1.3 Escape") << "showStructureThree"
                                << "./1/" << BoxAnswerer::pressEscape << QString();
}

void TestStructureThree::courseChain()
{
    QFETCH(QString, slot);
    QFETCH(QString, set);
    QFETCH(QString, answer);
    QFETCH(QString, next);
    // Every set, so that the next window finds its own.
    for (const char *s : {"./1/", "./2/", "./3/"})
        QVERIFY(StructureFixture::writeSet(tmp->path(), s, "Nuuk\tNuummi\n", {"Nuuk", "Nuummi"}));
    // A bare PDF header is written at the booklet path, so the file exists where the chain looks
    // for it.
    QVERIFY(LessonFixture::writeFile(tmp->filePath("5_1/danish/lecture.pdf"), "%PDF-1.4\n"));
    // Records the URLs asked to be opened while it lives, which the booklet row checks.
    DrillProbe::UrlCatcher booklets;
    QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.toLatin1().constData()));
    QPointer<StructureThree> window = openWindow<StructureThree>();
    QVERIFY(window);

    BoxAnswerer boxes;
    boxes.then(answer);
    // The set has one row, so moving on past it raises the end question at once, with no answer
    // given.
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Færdig!"));
    QCOMPARE(boxes.seen.at(0).text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.at(0).buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    QTRY_VERIFY(window.isNull());

    StructureTwo *second = openWindow<StructureTwo>();
    if (next.endsWith(".pdf")) {
        QCOMPARE(booklets.urls.size(), 1);
        // The expected path keeps the "./" of the lesson path join, e.g. the temporary folder,
        // then "/./", then 5_1/danish/lecture.pdf.
        QCOMPARE(booklets.urls.at(0).toLocalFile(), tmp->path() + "/./" + next);
        QVERIFY(!second);
    } else {
        QVERIFY(booklets.urls.isEmpty());
        QCOMPARE(second ? second->windowTitle() : QString(), next);
    }
    // Whatever the answer, the listening drill itself is closed.
    QVERIFY(openWindows<StructureThree>().isEmpty());
}

void TestStructureThree::refuses()
{
    // Only set ./2/ is written, so set ./1/, which 1.3 needs, is missing.
    QVERIFY(StructureFixture::writeSet(tmp->path(), "./2/", "Nuuk\tNuummi\n", {"Nuuk", "Nuummi"}));
    const QString start = QDir::currentPath();
    // The current directory is moved into the lesson folder only while the menu tries to open, and
    // is restored before any check, so a failing check cannot leave it changed.
    QVERIFY(QDir::setCurrent(tmp->path()));
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showStructureThree();
    QDir::setCurrent(start);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.at(0).title, QString("Missing Data!"));
    // The message names the relative lessons/structure/ folder, not the temporary path.
    QCOMPARE(boxes.seen.at(0).text, QString("Data files missing from lessons/structure/"));
    QVERIFY(openWindows<StructureThree>().isEmpty());
}

QTEST_MAIN(TestStructureThree)
#include "tst_structurethree.moc"
