/*
 * Unit tests for the Drill helpers shared by the drills: shuffling with the C runtime generator,
 * judging typed answers in three modes, building verdict markup, stripping non-word runs, finding
 * lesson folders by a marker file, listing data files, taking the word from a path, the give-up
 * box and the end-of-drill question. A BoxAnswerer answers message boxes and records each one's
 * title, text and buttons. Tests that expect no box check that its list stays empty. Each foo_data
 * fills a table, and foo runs once per row.
 */
#include "boxanswerer.h"
#include "drill.h"
#include "drillprobe.h"
#include "lessondatafailure.h"
#include "lessonfixture.h"
#include "lessonmarkup.h"
#include "pipetag.h"
#include "taskchooser.h"

#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <cstdlib>

using Drill::Judging;
using Drill::Verdict;

// Registering the two enums lets them serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Drill::Judging)
Q_DECLARE_METATYPE(Drill::Verdict)

using Item = QPair<QString, QString>;

class TestDrill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void shuffle_data();
    void shuffle();
    void shuffleMovesPairsWhole();
    void judge_data();
    void judge();
    void verdictMarkup_data();
    void verdictMarkup();
    void withoutNonWordRuns_data();
    void withoutNonWordRuns();
    void markerFolder_data();
    void markerFolder();
    void folderByMarker();
    void missingFolderBox();
    void listFolder();
    void emptyFolderBox();
    void wordOf_data();
    void wordOf();
    void giveUpBox_data();
    void giveUpBox();
    void offerNextStep_data();
    void offerNextStep();
};

void TestDrill::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so no real user settings are read or
    // written.
    QStandardPaths::setTestModeEnabled(true);
    // Tests open and close many windows, and the application must not quit when the last one
    // closes.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestDrill::cleanup()
{
    // Closes every window a test left open, so none leaks into the next test's window lookups.
    DrillProbe::closeAll();
}

void TestDrill::shuffle_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");

    // rand() after srand(42) gives 71876166, 708592740, 1483128881, 907283241:
    // i = 1 swaps with 0, i = 2 with 0, i = 3 with 1, i = 4 with 1.
    QTest::newRow("one item stays") << 42u << QStringList{"a"} << QStringList{"a"};
    // The rows fit a forward shuffle that swaps item i with item rand() % (i + 1). For five items
    // with seed 42: b,a,c,d,e, then c,a,b,d,e, then c,d,b,a,e, then c,e,b,a,d. For example
    // 708592740 % 3 = 0, so item 2 goes to place 0.
    QTest::newRow("two items, seed 42") << 42u << QStringList{"a", "b"} << QStringList{"b", "a"};
    QTest::newRow("five items, seed 42")
        << 42u << QStringList{"a", "b", "c", "d", "e"} << QStringList{"c", "e", "b", "a", "d"};
    // After srand(1): 1804289383, 846930886, 1681692777, 1714636915:
    // i = 1 stays, i = 2 swaps with 1, i = 3 with 1, i = 4 with 0.
    QTest::newRow("two items, seed 1") << 1u << QStringList{"a", "b"} << QStringList{"a", "b"};
    QTest::newRow("five items, seed 1")
        << 1u << QStringList{"a", "b", "c", "d", "e"} << QStringList{"e", "d", "b", "c", "a"};
    // An empty list must come back empty, with nothing to swap.
    QTest::newRow("no items") << 1u << QStringList{} << QStringList{};
}

void TestDrill::shuffle()
{
    QFETCH(uint, seed);
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);

    // If another C runtime gives other numbers, this check fails first, in place of a confusing
    // mismatch in the shuffled list.
    std::srand(42);
    QCOMPARE(std::rand(), 71876166); // the runtime's generator the table was worked out with

    // The seed is set again after the check, so the shuffle draws the row's own sequence.
    std::srand(seed);
    Drill::shuffle(items);
    QCOMPARE(items, expected);
}

// The shuffle works on any element type, so each file and its answer move as one unit. Seed 42
// gives the same order as the five-string row: c, e, b, a, d.
void TestDrill::shuffleMovesPairsWhole()
{
    QVector<Item> items{
        {"a.wav", "k"}, {"b.wav", "l"}, {"c.wav", "m"}, {"d.wav", "n"}, {"e.wav", "q"}};
    std::srand(42);
    Drill::shuffle(items);
    const QVector<Item> expected{
        {"c.wav", "m"}, {"e.wav", "q"}, {"b.wav", "l"}, {"a.wav", "k"}, {"d.wav", "n"}};
    QCOMPARE(items, expected);
}

void TestDrill::judge_data()
{
    QTest::addColumn<Judging>("mode");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Verdict>("verdict");

    // ThreeWay gives Right for identical text, NearlyRight when only letter case differs, and
    // Wrong otherwise. IgnoreCase folds case to Right. Exact accepts only identical text. No mode
    // trims blanks. Case folding covers æ, ø and å, but "aa" never matches "å".
    const Judging three = Judging::ThreeWay, loose = Judging::IgnoreCase, exact = Judging::Exact;
    QTest::newRow("three-way: equal") << three << "Nuuk"
                                      << "Nuuk" << Verdict::Right;
    QTest::newRow("three-way: letter case") << three << "nuuk"
                                            << "Nuuk" << Verdict::NearlyRight;
    QTest::newRow("three-way: trailing blank") << three << "Nuuk "
                                               << "Nuuk" << Verdict::Wrong;
    QTest::newRow("three-way: leading blank") << three << " Nuuk"
                                              << "Nuuk" << Verdict::Wrong;
    QTest::newRow("three-way: æøå against ÆØÅ") << three << "ÆBLEGRØD PÅ"
                                                << "æblegrød på" << Verdict::NearlyRight;
    QTest::newRow("three-way: other letter") << three << "Nuk"
                                             << "Nuuk" << Verdict::Wrong;
    QTest::newRow("letter case ignored: equal") << loose << "ima"
                                                << "ima" << Verdict::Right;
    QTest::newRow("letter case ignored: capitals") << loose << "IMA"
                                                   << "ima" << Verdict::Right;
    QTest::newRow("letter case ignored: mixed") << loose << "Ima"
                                                << "ima" << Verdict::Right;
    QTest::newRow("letter case ignored: trailing blank") << loose << "ima "
                                                         << "ima" << Verdict::Wrong;
    QTest::newRow("letter case ignored: leading blank") << loose << " ima"
                                                        << "ima" << Verdict::Wrong;
    QTest::newRow("letter case ignored: ÆØÅ") << loose << "SÆLØÅ"
                                              << "sæløå" << Verdict::Right;
    QTest::newRow("letter case ignored: aa is no å") << loose << "aa"
                                                     << "å" << Verdict::Wrong;
    QTest::newRow("letter case ignored: empty answer") << loose << ""
                                                       << "ima" << Verdict::Wrong;
    QTest::newRow("exact: equal") << exact << "Nuu-ssu-aq"
                                  << "Nuu-ssu-aq" << Verdict::Right;
    QTest::newRow("exact: letter case") << exact << "nuu-ssu-aq"
                                        << "Nuu-ssu-aq" << Verdict::Wrong;
    QTest::newRow("exact: ÆØÅ against æøå") << exact << "ÆØÅ"
                                            << "æøå" << Verdict::Wrong;
    QTest::newRow("exact: trailing blank") << exact << "Nuuk "
                                           << "Nuuk" << Verdict::Wrong;
}

void TestDrill::judge()
{
    QFETCH(Judging, mode);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QFETCH(Verdict, verdict);
    QCOMPARE(Drill::judge(mode, answer, expected), verdict);
}

void TestDrill::verdictMarkup_data()
{
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("markup");

    // Each verdict has its own colour: darkgreen, #808000 or darkred. The text is bold and
    // centred, and newlines pass through unchanged.
    QTest::newRow("right") << Verdict::Right << "Korrekt!"
                           << "<center><span style='color: darkgreen;'><b>Korrekt!</b></span>"
                              "</center>";
    QTest::newRow("nearly right")
        << Verdict::NearlyRight << "Næsten korrekt.\nStore og små bogstaver gælder..."
        << "<center><span style='color: #808000;'><b>Næsten korrekt.\nStore og små bogstaver "
           "gælder...</b></span></center>";
    QTest::newRow("wrong") << Verdict::Wrong << "Ikke korrekt.\nPrøv igen..."
                           << "<center><span style='color: darkred;'><b>Ikke korrekt.\nPrøv "
                              "igen...</b></span></center>";
    // Text from the lesson data is escaped, so "<", ">" and "&" show as characters and cannot open
    // a tag.
    QTest::newRow("a word from the data is no markup")
        << Verdict::Right << "Korrekt!\nOrdet var: a<i>b&c"
        << "<center><span style='color: darkgreen;'><b>Korrekt!\nOrdet var: "
           "a&lt;i&gt;b&amp;c</b></span></center>";
}

void TestDrill::verdictMarkup()
{
    QFETCH(Verdict, verdict);
    QFETCH(QString, text);
    QFETCH(QString, markup);
    QCOMPARE(Drill::verdictMarkup(verdict, text), markup);

    // The colour the label really paints the verdict in.
    const QColor shown = verdict == Verdict::Right         ? QColor(0x00, 0x64, 0x00)
                         : verdict == Verdict::NearlyRight ? QColor(Qt::darkYellow)
                                                           : QColor(0x8b, 0x00, 0x00);
    QTextDocument document;
    document.setHtml(markup);
    QTextCursor cursor(&document);
    // charFormat reports the format of the character before the cursor, so the cursor moves one
    // place to read the first visible character.
    cursor.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(cursor.charFormat().foreground().color(), shown);
}

void TestDrill::withoutNonWordRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Blanks and punctuation go. Letters of any script, digits, underscores and combining marks
    // stay, and so does their order.
    QTest::newRow("blank and punctuation") << "Aluu, Sanuvek!"
                                           << "AluuSanuvek";
    QTest::newRow("Danish letters are letters") << "æble-grød på Ærø"
                                                << "æblegrødpåÆrø";
    QTest::newRow("digits and underscore stay") << "i 2 år_nu"
                                                << "i2år_nu";
    // The accent mark stays attached to its letter, and only the blank between the words goes.
    QTest::newRow("combining mark stays") << QString::fromUtf8("e\xcc\x81 x") << "e\u0301x";
    // Text made only of blanks and tabs ends up empty.
    QTest::newRow("only blanks") << "  \t "
                                 << "";
}

void TestDrill::withoutNonWordRuns()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Drill::withoutNonWordRuns(text), expected);
}

void TestDrill::markerFolder_data()
{
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    // The marker's name is cut from the end of the found path, leaving the folder with its
    // trailing slash and any "/./" as found.
    QTest::newRow("plain") << "/l/./pronounce/alla.wav"
                           << "alla.wav"
                           << "/l/./pronounce/";
    // Only the name at the end is cut. The same text inside the lessons folder's own name stays.
    QTest::newRow("the marker's name inside the lessons folder's path")
        << "/media/alla.wav-disc/./pronounce/alla.wav"
        << "alla.wav"
        << "/media/alla.wav-disc/./pronounce/";
    // An empty find gives an empty folder, which the drills treat as the working folder.
    QTest::newRow("not found: the working folder") << ""
                                                   << "ima.wav"
                                                   << "";
}

void TestDrill::markerFolder()
{
    QFETCH(QString, found);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QCOMPARE(Drill::markerFolder(found, name), folder);
}

void TestDrill::folderByMarker()
{
    QTemporaryDir tmp;
    const QString first = tmp.filePath("ima.wav-first"), second = tmp.filePath("second");
    // The first folder's name begins with "ima.wav", the marker looked for in the second folder. A
    // match on the name text alone would pick the wrong folder.
    QVERIFY(LessonFixture::writeWav(first + "/listening/2/alla.wav"));
    QVERIFY(LessonFixture::writeWav(second + "/listening/4/ima.wav"));
    const LessonPathSet paths{{8400, first}, {8358, second}};

    BoxAnswerer boxes;
    // Each marker is found only under the lesson path that holds it. The result is that base, "/",
    // and the marker's relative folder. A marker under neither base gives an empty string, and no
    // box appears.
    QCOMPARE(Drill::folderByMarker(paths, "./listening/4/ima.wav", "unused"),
             second + "/./listening/4/");
    QCOMPARE(Drill::folderByMarker(paths, "./listening/2/alla.wav", "unused"),
             first + "/./listening/2/");
    QCOMPARE(Drill::folderByMarker(paths, "./listening/3/ateq.wav", "unused"), QString());
    QVERIFY(boxes.seen.isEmpty());
}

void TestDrill::missingFolderBox()
{
    QTemporaryDir tmp;
    BoxAnswerer boxes;
    // Queues the button to press on the box that requireFolder shows.
    boxes.then("OK");
    // A missing folder shows one "Missing Data Folder!" box with the caller's text and a single OK
    // button, and then throws LessonDataFailure.
    QVERIFY_EXCEPTION_THROWN(
        Drill::requireFolder(tmp.filePath("gone/"),
                             "Could not change working folder to lessons/listening/2/"),
        LessonDataFailure);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Missing Data Folder!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Could not change working folder to lessons/listening/2/"));
    QCOMPARE(boxes.seen.first().buttons, QStringList{"OK"});
}

void TestDrill::listFolder()
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("drill");
    // These names cover a case-insensitive match (b.WAV), a hidden file, two near misses, a folder
    // named like a sound, and a link made just below.
    for (const char *name : {"b.WAV", "a.wav", "C.wav", ".hidden.wav", "notes.txt", "x.wav.txt"})
        QVERIFY(LessonFixture::writeFile(dir + "/" + name, "x"));
    QVERIFY(QDir(dir).mkpath("folder.wav"));
    QVERIFY(QFile::link(dir + "/a.wav", dir + "/link.wav"));

    // The expected order is the names sorted without regard to case: a, b, C, folder, link. Each
    // entry is a canonical path, so "/./" disappears and link.wav turns into its target a.wav.
    const QString canonical = QDir(dir).canonicalPath();
    const QStringList expected{canonical + "/a.wav", canonical + "/b.WAV", canonical + "/C.wav",
                               canonical + "/folder.wav", canonical + "/a.wav"};
    BoxAnswerer boxes;
    QCOMPARE(Drill::listFolder(dir + "/./", "*.wav"), expected);
    // A folder reached through a link gives the same paths.
    QVERIFY(QFile::link(dir, tmp.filePath("linked")));
    QCOMPARE(Drill::listFolder(tmp.filePath("linked"), "*.wav"), expected);
    QVERIFY(boxes.seen.isEmpty());
}

void TestDrill::emptyFolderBox()
{
    QTemporaryDir tmp;
    QVERIFY(LessonFixture::writeFile(tmp.filePath("only.txt"), "x"));
    // ".wav" starts with a dot and is hidden, so the folder holds no matching entry.
    QVERIFY(LessonFixture::writeFile(tmp.filePath(".wav"), "x"));
    BoxAnswerer boxes;
    boxes.then("OK");
    // With no match, one "Data Error!" box appears and then LessonDataFailure is thrown.
    QVERIFY_EXCEPTION_THROWN(Drill::listFolder(tmp.path(), "*.wav"), LessonDataFailure);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Data Error!"));
    QCOMPARE(boxes.seen.first().text, QString("Failed to read data files!"));
}

void TestDrill::wordOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("word");
    // The word is the file name up to its first dot, with case kept. Dots in folder names don't
    // count, and ".wav" gives an empty word.
    QTest::newRow("plain") << "/l/listening/2/arnaq.wav"
                           << "arnaq";
    QTest::newRow("cut at the first dot") << "/l/ta.ta.wav"
                                          << "ta";
    QTest::newRow("capitals kept") << "/l/ARNAQ.WAV"
                                   << "ARNAQ";
    QTest::newRow("a dot in the folder") << "/l.d/x/ima.wav"
                                         << "ima";
    QTest::newRow("nothing before the dot") << "/l/.wav"
                                            << "";
}

void TestDrill::wordOf()
{
    QFETCH(QString, path);
    QFETCH(QString, word);
    QCOMPARE(Drill::wordOf(path), word);
}

void TestDrill::giveUpBox_data()
{
    // The shared rows supply the text, shown, italic and opens columns, and this drill adds one
    // row with an escaped "<".
    LessonMarkup::addRows();
    QTest::newRow("an escaped <") << "a &lt;b"
                                  << "a <b" << false << false;
}

void TestDrill::giveUpBox()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, italic);
    QFETCH(bool, opens);
    QTemporaryDir folder;
    // The block sets the baseline by sending the raw text into a rich-text box. Its pipe is
    // destroyed before the second one is made.
    BoxAnswerer boxes;
    {
        // As written, the text in a box of rich text would open the pipe,
        // which frees its reader at once.
        const PipeTag written(folder.filePath("written"), 0);
        QVERIFY(written.isValid());
        boxes.then("OK");
        QMessageBox::information(nullptr, "Hrhm...", "<h1>Det korrekte ord var:</h1><br>" + text);
        QCOMPARE(written.sawReader(), opens);
    }

    const PipeTag pipe(folder.filePath("inert"), 0);
    QVERIFY(pipe.isValid());
    boxes.then("OK");
    // showAnswer must put the heading around the text and keep the box within the screen. The
    // visible text must equal heading plus shown text, ignoring spacing. Unlike the raw box, it
    // must never open its pipe.
    Drill::showAnswer(nullptr, "Hrhm...", "Det korrekte ord var:", text);
    QCOMPARE(boxes.seen.size(), 2);
    // Index 1 is showAnswer's box, because index 0 is the baseline box from the block above.
    const BoxAnswerer::Seen &box = boxes.seen.at(1);
    QCOMPARE(box.title, QString("Hrhm..."));
    QVERIFY2(LessonMarkup::wraps(box.text, "<h1>Det korrekte ord var:</h1><br>", ""),
             qPrintable(box.text));
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY2(LessonMarkup::fitsScreen(box.size),
             qPrintable(QString("%1 x %2").arg(box.size.width()).arg(box.size.height())));
    QCOMPARE(LessonMarkup::shown(box.text),
             LessonMarkup::unspaced("Det korrekte ord var:" + shown));
    QCOMPARE(LessonMarkup::italicX(box.text), italic);
    QVERIFY(!pipe.sawReader());
}

void TestDrill::offerNextStep_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    // Only the first button counts as yes. Escape and the close button give the same result as no.
    QTest::newRow("yes") << "Ja, åben PDF" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
    QTest::newRow("close button") << BoxAnswerer::closeBox << false;
}

void TestDrill::offerNextStep()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);

    QTemporaryDir tmp;
    QVERIFY(LessonFixture::writeFile(tmp.filePath("1/danish/lecture.pdf"), "%PDF"));
    // The menu's lesson path is the temporary folder, so the lecture PDF is looked up in the
    // fixture written just above.
    TaskChooser menu(LessonPathSet{{8358, tmp.path()}}, nullptr);
    // Records the URLs the desktop would be asked to open, without opening them.
    DrillProbe::UrlCatcher desktop;
    QWidget window;
    window.show();

    BoxAnswerer boxes;
    boxes.then(answer);
    // offerNextStep asks its question in a box and, on yes, calls the given member on the menu. It
    // returns whether yes was pressed.
    const bool accepted = Drill::offerNextStep(
        &window,
        {"Færdig!", "Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?",
         "Ja, åben PDF", "Nej, tilbage til menuen"},
        &menu, &TaskChooser::showLectureOnePDF);

    QCOMPARE(accepted, next);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?"));
    QCOMPARE(boxes.seen.first().buttons, (QStringList{"Ja, åben PDF", "Nej, tilbage til menuen"}));
    // The window is hidden whatever the answer.
    QVERIFY(!window.isVisible());
    if (next)
        QCOMPARE(desktop.urls,
                 QList<QUrl>{QUrl::fromLocalFile(tmp.path() + "/./1/danish/lecture.pdf")});
    else
        QVERIFY(desktop.urls.isEmpty());
}

QTEST_MAIN(TestDrill)
#include "tst_drill.moc"
