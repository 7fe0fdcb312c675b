/*
 * Tests UpdownData, which splits tab-separated text into word and gloss records and loads a word
 * list and one language's gloss file, first from a lessons folder and otherwise from the working
 * folder. It also checks how missing or unreadable data is reported: one message box, then a
 * LessonDataFailure exception. Further tests cover splitting a segmented form into morphemes, the
 * HTML gloss line and gloss table, the order of shuffled entries, files at the text size limit,
 * and the shipped demo lessons. initTestCase points the settings at a temporary folder once, and
 * init gives each test Danish settings and a new, empty temporary folder.
 */
#include "boxanswerer.h"
#include "drill.h"
#include "inertmarkup.h"
#include "lessondatafailure.h"
#include "lessonfile.h"
#include "lessonfixture.h"
#include "structurefixture.h"
#include "updowndata.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

using Pairs = QVector<QPair<QString, QString>>;

namespace
{

// Stands for a folder where a test wants an entry that is no file.
const QByteArray folderEntry = "<a folder>";

// Writes one fixture entry. A null array writes nothing, so the file stays absent. The folderEntry
// marker creates a directory at the path, so reading it fails. Any other bytes, even an empty
// array, become a file.
void place(const QString &path, const QByteArray &bytes)
{
    if (bytes.isNull())
        return;
    if (bytes == folderEntry)
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(LessonFixture::writeFile(path, bytes));
}

// Takes a copy and sorts by first field, then second, so loaded entries can be compared whatever
// order the shuffle left them in.
Pairs sorted(Pairs pairs)
{
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Restores the working folder when a test has moved it.
struct WorkingFolder {
    // Saves the current folder before changing it. The destructor restores it even when a failed
    // check returns from the test early.
    explicit WorkingFolder(const QString &folder) : saved(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(saved); }
    QString saved;
};

} // namespace

class TestUpdownData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void records_data();
    void records();
    void loads_data();
    void loads();
    void failures_data();
    void failures();
    void morphemes_data();
    void morphemes();
    void renderings_data();
    void renderings();
    void shuffles();
    void longLists();
    void demoLessons_data();
    void demoLessons();

private:
    // Held by pointer so that init can replace it with a fresh folder for every test function.
    std::unique_ptr<QTemporaryDir> tmp;
    // Lives as long as the test object, because its path is the settings location for every test.
    QTemporaryDir settings;
};

void TestUpdownData::initTestCase()
{
    StructureFixture::isolateSettings(settings.path());
}

void TestUpdownData::init()
{
    StructureFixture::resetSettings(QStringLiteral("danish"));
    tmp.reset(new QTemporaryDir);
}

void TestUpdownData::records_data()
{
    // The rows fix the record rules. Lines end at LF, and a CR before the LF is dropped. A leading
    // byte order mark is skipped, and blanks and TABs at a line's ends are trimmed. A line whose
    // first non-blank is '#' is a comment. A record needs exactly one TAB, with both fields
    // non-empty after trimming.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Pairs>("pairs");
    const Pairs ab{{"a", "b"}};
    QTest::newRow("one record") << QByteArray("a\tb\n") << ab;
    QTest::newRow("no line end at the end") << QByteArray("a\tb") << ab;
    QTest::newRow("blanks beside the TAB") << QByteArray("a  \t b\n") << ab;
    QTest::newRow("line trimmed, TABs at its ends too") << QByteArray(" \t a\tb \t\r\n") << ab;
    QTest::newRow("blanks inside a field stay")
        << QByteArray("illu rsuaq\ta  b\n") << Pairs{{"illu rsuaq", "a  b"}};
    QTest::newRow("CR LF") << QByteArray("a\tb\r\nc\td\r\n") << Pairs{{"a", "b"}, {"c", "d"}};
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "a\tb\n")
                                     << ab;
    QTest::newRow("comment with a TAB") << QByteArray("#a\tb\n") << Pairs();
    QTest::newRow("comment after blanks") << QByteArray("   # a\tb\n") << Pairs();
    QTest::newRow("comment after a byte order mark")
        << QByteArray("\xEF\xBB\xBF#a\tb\n") << Pairs();
    QTest::newRow("# inside a field") << QByteArray("a#\t#b\n") << Pairs{{"a#", "#b"}};
    // A line without a TAB is dropped silently, not reported.
    QTest::newRow("no TAB") << QByteArray("illorsuaq illu+rsuaq\n") << Pairs();
    QTest::newRow("two TABs") << QByteArray("a\tb\tc\n") << Pairs();
    // The empty middle field does not count as a separator gap: the line still has two TABs and is
    // dropped.
    QTest::newRow("two TABs, empty field") << QByteArray("a\t\tb\n") << Pairs();
    QTest::newRow("fields of blanks only") << QByteArray("   \t   \n \t\t \n") << Pairs();
    QTest::newRow("empty lines") << QByteArray("\n\n  \n\r\n") << Pairs();
    QTest::newRow("empty text") << QByteArray("") << Pairs();
    // The CR does not split the line, so it holds two TABs and yields nothing.
    QTest::newRow("a lone CR ends no line") << QByteArray("a\tb\rc\td\n") << Pairs();
    // Records keep file order and are not deduplicated.
    QTest::newRow("duplicates stay")
        << QByteArray("a\tb\nx\ty\na\tb\n") << Pairs{{"a", "b"}, {"x", "y"}, {"a", "b"}};
    QTest::newRow("letters beyond ASCII")
        << QByteArray("Nuummut\tNuuk-mut\nlære\tilinniar\n")
        << Pairs{{"Nuummut", "Nuuk-mut"}, {QString::fromUtf8("lære"), "ilinniar"}};
    // Bytes that are not valid UTF-8 are decoded the way QString::fromUtf8 decodes them, rather
    // than rejected.
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe\tq\n")
                               << Pairs{{QString::fromUtf8("\xff\xfe"), "q"}};
}

void TestUpdownData::records()
{
    QFETCH(QByteArray, text);
    QFETCH(Pairs, pairs);
    // pairsOf is static and does no shuffling, so file order can be compared directly.
    QCOMPARE(UpdownData::pairsOf(text), pairs);
}

void TestUpdownData::loads_data()
{
    QTest::addColumn<QString>("language");
    // lessons is the folder under tmp given as the lessons path, and work is the folder made
    // current during the load.
    QTest::addColumn<QString>("lessons");
    QTest::addColumn<QString>("work");
    QTest::addColumn<Pairs>("glosses");
    const Pairs danish{{"+rsuaq", "stor"}, {"illu", "hus"}};
    QTest::newRow("danish") << "danish"
                            << "lessons"
                            << "work" << danish;
    QTest::newRow("english") << "english"
                             << "lessons"
                             << "work" << Pairs{{"+rsuaq", "big"}, {"illu", "house"}};
    QTest::newRow("a lessons folder named like the word list") << "danish"
                                                               << "updown.txt"
                                                               << "work" << danish;
    // The files are written under tmp/lessons but tmp/elsewhere is passed as the lessons path, so
    // they are found only because tmp/lessons/updown is the working folder.
    QTest::newRow("no lessons folder has it: the working folder's files")
        << "danish"
        << "elsewhere"
        << "lessons/updown" << danish;
}

void TestUpdownData::loads()
{
    QFETCH(QString, language);
    QFETCH(QString, lessons);
    QFETCH(QString, work);
    QFETCH(Pairs, glosses);
    // Replaces the Danish settings from init, so the gloss file of this row's language is read.
    StructureFixture::resetSettings(language);
    // Files of different lengths; a later gloss of a morpheme replaces an
    // earlier one; a duplicate word is asked twice.
    QVERIFY(StructureFixture::writeUpdown(
        tmp->filePath(lessons == "elsewhere" ? "lessons" : lessons),
        "illorsuaq\tillu+rsuaq\nillu\tillu\r\n# x\ty\nillu\tillu\n",
        "illu\thytte\n+rsuaq\tstor\nillu\thus\n", "illu\thouse\n+rsuaq\tbig\n"));
    QVERIFY(QDir().mkpath(tmp->filePath(work)));
    WorkingFolder folder(tmp->filePath(work));

    BoxAnswerer boxes;
    // Loading happens in the constructor, so the working folder must already be set.
    const UpdownData data(LessonPathSet{{8358, tmp->filePath(lessons)}});
    // Valid data shows no message box.
    QVERIFY(boxes.seen.isEmpty());
    // The entries are shuffled, so they are sorted before comparing. The comment line is gone, and
    // the duplicate illu stays.
    QCOMPARE(sorted(data.entries),
             (Pairs{{"illorsuaq", "illu+rsuaq"}, {"illu", "illu"}, {"illu", "illu"}}));
    Pairs read;
    // The expected table is in key order: '+rsuaq' comes before 'illu' because '+' sorts below
    // 'i'.
    for (auto it = data.glosses.begin(); it != data.glosses.end(); ++it)
        read.append({it.key(), it.value()});
    QCOMPARE(read, glosses);
}

void TestUpdownData::failures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QByteArray>("gloss");
    QTest::addColumn<bool>("inWorkingFolder");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // Absent files produce the Missing Data box. Files that exist but give no usable record
    // produce the Data Error box.
    const QString missing = "Missing Data!",
                  missingText = "Data files missing from lessons/updown/";
    const QString error = "Data Error!", errorText = "Failed to read data files!";
    // none is a null array, so place creates no file for it.
    const QByteArray words = "illorsuaq\tillu+rsuaq\n", gloss = "illu\thus\n", none;
    QTest::newRow("no gloss file") << "danish" << words << none << false << missing << missingText;
    // The gloss file is always written as danish_gloss.txt, so an empty language names a file that
    // is not there.
    QTest::newRow("no language set, so \"_gloss.txt\"")
        << QString() << words << gloss << false << missing << missingText;
    // File names follow the language exactly, so "Danish" does not find danish_gloss.txt.
    QTest::newRow("language \"Danish\"")
        << "Danish" << words << gloss << false << missing << missingText;
    QTest::newRow("nothing in the working folder")
        << "danish" << none << none << true << missing << missingText;
    QTest::newRow("working folder with the gloss file only")
        << "danish" << none << gloss << true << missing << missingText;
    // An empty but non-null array creates an empty file, which counts as an error, not as missing.
    QTest::newRow("empty word list")
        << "danish" << QByteArray("") << gloss << false << error << errorText;
    QTest::newRow("gloss file of comments only")
        << "danish" << words << QByteArray("# illu\thus\n#\n") << false << error << errorText;
    QTest::newRow("word list without a record of two fields")
        << "danish" << QByteArray("illorsuaq\tillu+rsuaq\tx\nillu\n") << gloss << false << error
        << errorText;
    QTest::newRow("gloss file that cannot be read")
        << "danish" << words << folderEntry << false << error << errorText;
    QTest::newRow("word list that cannot be read")
        << "danish" << folderEntry << gloss << false << error << errorText;
    QTest::newRow("not UTF-8 and no TAB")
        << "danish" << QByteArray("\xff\xfe\xfd\n\x80\x81") << gloss << false << error << errorText;
}

void TestUpdownData::failures()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, words);
    QFETCH(QByteArray, gloss);
    QFETCH(bool, inWorkingFolder);
    QFETCH(QString, title);
    QFETCH(QString, text);
    StructureFixture::resetSettings(language);

    // Without "./updown/updown.txt" in a lessons folder the working folder is read.
    const QString folder = tmp->filePath(inWorkingFolder ? "work/" : "lessons/updown/");
    QVERIFY(QDir().mkpath(folder));
    place(folder + "updown.txt", words);
    place(folder + "danish_gloss.txt", gloss);
    WorkingFolder work(tmp->filePath("work"));

    BoxAnswerer boxes;
    // Queues the button the next message box is answered with, so the box does not block the test.
    boxes.then("OK");
    QVERIFY_EXCEPTION_THROWN(UpdownData(LessonPathSet{{8358, tmp->filePath("lessons")}}),
                             LessonDataFailure);
    // Exactly one box is shown before the exception.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, title);
    QCOMPARE(boxes.seen.first().text, text);
    QCOMPARE(boxes.seen.first().buttons, QStringList{"OK"});
}

void TestUpdownData::morphemes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("one morpheme") << "illu" << QStringList{"illu"};
    // A form is cut before each '-' or '+', and the sign stays at the front of the piece that
    // follows it.
    QTest::newRow("two") << "qimmeq-rsuaq" << QStringList{"qimmeq", "-rsuaq"};
    QTest::newRow("both signs") << "ab-cd+ef" << QStringList{"ab", "-cd", "+ef"};
    QTest::newRow("five") << "illu+lior+sinnaa+nngit-langa"
                          << QStringList{"illu", "+lior", "+sinnaa", "+nngit", "-langa"};
    // A leading sign yields an empty first piece: "-ab" gives "" and "-ab".
    QTest::newRow("leading sign") << "-ab" << QStringList{"", "-ab"};
    // Adjacent signs leave a piece that is only the sign: "ab-+cd" gives "ab", "-" and "+cd".
    QTest::newRow("two signs together") << "ab-+cd" << QStringList{"ab", "-", "+cd"};
    QTest::newRow("trailing sign") << "ab-" << QStringList{"ab", "-"};
}

void TestUpdownData::morphemes()
{
    QFETCH(QString, form);
    QFETCH(QStringList, pieces);
    QCOMPARE(UpdownData::morphemes(form), pieces);
}

void TestUpdownData::renderings_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("line");
    // Morpheme, gloss, morpheme, gloss ..., each as the lesson writes it: the
    // lesson's markup in them is rich text that loads nothing.
    QTest::addColumn<QStringList>("rows");

    // The gloss file written in renderings glosses ab, -cd, cd, Ab, +gh and -ij. Lines join each
    // piece's gloss with " + ", and a piece without a gloss shows itself.
    QTest::newRow("one morpheme") << "ab"
                                  << "X" << QStringList{"ab", "X"};
    QTest::newRow("one morpheme without a gloss") << "zz"
                                                  << "zz" << QStringList{"zz", "zz"};
    QTest::newRow("two") << "ab-cd"
                         << "X + Y" << QStringList{"ab", "X", "-cd", "Y"};
    // +ef has no gloss, so it appears as itself in the line and twice in its table row. The gloss
    // of -ij carries markup, which is made inert in the line.
    QTest::newRow("five, one without a gloss")
        << "ab-cd+ef+gh-ij"
        << "X + Y + +ef + G + " + inertMarkup("<i>I</i>")
        << QStringList{"ab", "X", "-cd", "Y", "+ef", "+ef", "+gh", "G", "-ij", "<i>I</i>"};
    QTest::newRow("markup in a morpheme without a gloss")
        << "<img src=\"/x.png\">&amp;" << inertMarkup("<img src=\"/x.png\">&amp;")
        << QStringList{"<img src=\"/x.png\">&amp;", "<img src=\"/x.png\">&amp;"};
    // Ab takes W, not ab's X. +cd finds no gloss, even though cd has one, so it shows itself. -cd
    // takes Y.
    QTest::newRow("lookup is exact: cd glosses no -cd, Ab no ab")
        << "Ab+cd-cd"
        << "W + +cd + Y" << QStringList{"Ab", "W", "+cd", "+cd", "-cd", "Y"};
    // The empty first piece renders as empty text, so the line starts with " + ".
    QTest::newRow("leading sign") << "-cd"
                                  << " + Y" << QStringList{"", "", "-cd", "Y"};
}

void TestUpdownData::renderings()
{
    QFETCH(QString, form);
    QFETCH(QString, line);
    QFETCH(QStringList, rows);
    QVERIFY(StructureFixture::writeUpdown(
        tmp->path(), "abcd\tab-cd\n", "ab\tX\n-cd\tY\ncd\tZ\nAb\tW\n+gh\tG\n-ij\t<i>I</i>\n", ""));
    const UpdownData data(LessonPathSet{{8358, tmp->path()}});

    QCOMPARE(data.glossLine(form), "<font size='+2'>" + line + "</font>");
    QStringList cells;
    // Each table row holds the morpheme, a 20-pixel spacer cell and the gloss, both passed through
    // inertMarkup. Rows are joined with newlines.
    for (int i = 0; i < rows.size(); i += 2)
        cells.append("<tr><td>" + inertMarkup(rows.at(i)) + "</td><td width='20'>&nbsp;</td><td>" +
                     inertMarkup(rows.at(i + 1)) + "</td></tr>");
    QCOMPARE(data.glossTable(form),
             "<font size='+2'><table>" + cells.join('\n') + "</table></font>");
}

void TestUpdownData::shuffles()
{
    QByteArray words;
    Pairs inFileOrder;
    for (const char *word : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
        words += QByteArray(word) + "\t" + word + "+x\n";
        inFileOrder.append({word, QString(word) + "+x"});
    }
    QVERIFY(StructureFixture::writeUpdown(tmp->path(), words, "a\tA\n", ""));
    const LessonPathSet paths{{8358, tmp->path()}};

    Pairs expected = inFileOrder;
    // Seeding std::rand with 11 and shuffling a copy predicts the order of the load that follows
    // the same seed, since both draw from the same generator.
    std::srand(11);
    Drill::shuffle(expected);
    std::srand(11);
    const UpdownData first(paths);
    QCOMPARE(first.entries, expected);
    // Confirms that seed 11 actually moves something; otherwise the equality above would prove no
    // shuffle.
    QVERIFY(first.entries != inFileOrder);

    // A second load draws on from the generator: the same words, another order.
    const UpdownData second(paths);
    // This holds for seed 11 with eight words, and the sorted check below shows that no word is
    // lost.
    QVERIFY(second.entries != first.entries);
    QCOMPARE(sorted(second.entries), inFileOrder);
}

void TestUpdownData::longLists()
{
    // As many words as the text limit lets in, each with its gloss.
    QByteArray words, glosses;
    int count = 0;
    // Stops at the first pair that would push either file past maxTextBytes, so both files fit the
    // limit and count is the number of lines in each.
    for (;; ++count) {
        const QByteArray n = QByteArray::number(count);
        const QByteArray word = "word" + n + "\tstem+" + n + "\n";
        const QByteArray gloss = "+" + n + "\tgloss " + n + "\n";
        if (words.size() + word.size() > LessonFile::maxTextBytes ||
            glosses.size() + gloss.size() > LessonFile::maxTextBytes)
            break;
        words += word;
        glosses += gloss;
    }
    // Ensures the limit admits a substantial list, not a handful of lines.
    QVERIFY(count > LessonFile::maxTextBytes / 20);
    QVERIFY(StructureFixture::writeUpdown(tmp->path(), words, glosses, ""));
    const UpdownData data(LessonPathSet{{8358, tmp->path()}});
    QCOMPARE(data.entries.size(), count);
    QCOMPARE(data.glosses.size(), count);
    const QString last = QString::number(count - 1);
    // stem has no gloss and shows itself, while +N is glossed. With count 1000 the expected line
    // is "stem + gloss 999".
    QCOMPARE(data.glossLine("stem+" + last), "<font size='+2'>stem + gloss " + last + "</font>");
}

void TestUpdownData::demoLessons_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("danish") << "danish";
    QTest::newRow("english") << "english";
}

void TestUpdownData::demoLessons()
{
    QFETCH(QString, language);
    StructureFixture::resetSettings(language);
    // Reads the shipped demo lessons, not a fixture, in each language.
    const UpdownData data(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}});
    QVERIFY(data.entries.size() >= 8);
    int built = 0;
    for (const auto &entry : data.entries) {
        const QStringList pieces = UpdownData::morphemes(entry.second);
        // The bool adds 1 for each form that splits into more than one morpheme.
        built += pieces.size() > 1;
        for (const QString &piece : pieces)
            QVERIFY2(data.glosses.contains(piece), qPrintable(piece + " in " + entry.second));
    }
    QVERIFY(built >= 8);
}

QTEST_MAIN(TestUpdownData)
#include "tst_updowndata.moc"
