/*
 * Checks WordList::parse on byte strings. Each line holds a letters field, a TAB and words split
 * on single blanks, and every word becomes an entry paired with that line's letters, in file
 * order. The table rows cover line ends, a byte order mark, empty and malformed lines, odd bytes
 * and lines of a mebibyte, and a last test reads the demo word list kept with the sources.
 */
#include "wordlist.h"

#include <QFile>
#include <QtTest>

class TestWordList : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void longLines_data();
    void longLines();
    void demoWordList();
};

namespace
{

// "word/letters" for each entry, so a table row reads like the file.
QStringList flat(const QVector<WordList::Entry> &entries)
{
    QStringList out;
    for (const WordList::Entry &e : entries)
        out.append(e.word + "/" + e.letters);
    return out;
}

} // namespace

void TestWordList::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("one line, two words")
        << QByteArray("k\takka ima\n") << QStringList{"akka/k", "ima/k"};
    QTest::newRow("lines in file order")
        << QByteArray("l\tilla ila\nq\tqaqqaq\n") << QStringList{"illa/l", "ila/l", "qaqqaq/q"};
    QTest::newRow("CR LF") << QByteArray("k\takka\r\nl\tilla\r\n")
                           << QStringList{"akka/k", "illa/l"};
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBFk\takka\n") << QStringList{"akka/k"};
    QTest::newRow("empty lines") << QByteArray("\n\nk\takka\n\r\n\n") << QStringList{"akka/k"};
    QTest::newRow("no line end at the end") << QByteArray("k\takka") << QStringList{"akka/k"};
    QTest::newRow("a line without a TAB is passed over")
        << QByteArray("k akka\nl\tilla\n") << QStringList{"illa/l"};
    QTest::newRow("a line of blanks without a TAB")
        << QByteArray("   \nl\tilla\n") << QStringList{"illa/l"};
    // " \t \n": the letters are one blank, kept as is, and the second field, one blank, splits
    // into two empty words.
    QTest::newRow("a line of blanks with a TAB") << QByteArray(" \t \n") << QStringList{"/ ", "/ "};
    QTest::newRow("two blanks give an empty word")
        << QByteArray("k\takka  ima\n") << QStringList{"akka/k", "/k", "ima/k"};
    // A blank at each end adds an empty word on each side of akka.
    QTest::newRow("blanks at both ends")
        << QByteArray("k\t akka \n") << QStringList{"/k", "akka/k", "/k"};
    QTest::newRow("empty letters") << QByteArray("\takka\n") << QStringList{"akka/"};
    QTest::newRow("an empty second field") << QByteArray("k\t\n") << QStringList{"/k"};
    // Only the first two TAB-separated fields are read.
    QTest::newRow("further fields are ignored")
        << QByteArray("k\takka\tnot\ta word\n") << QStringList{"akka/k"};
    QTest::newRow("two letters") << QByteArray("ng\tinngi\n") << QStringList{"inngi/ng"};
    QTest::newRow("a dot in a word") << QByteArray("t\tta.ta\n") << QStringList{"ta.ta/t"};
    // Only LF ends a line; a CR is dropped just before LF, as the CR LF row shows, and kept
    // anywhere else.
    QTest::newRow("a lone CR stays in the word")
        << QByteArray("k\ta\rb\n") << QStringList{"a\rb/k"};
    QTest::newRow("UTF-8 letters") << QByteArray("l\tsæløå\n") << QStringList{"sæløå/l"};
    // A byte that is not valid UTF-8 becomes U+FFFD; the line is still read.
    QTest::newRow("not UTF-8") << QByteArray("l\ts\xe6l\n") << QStringList{"s\uFFFDl/l"};
    QTest::newRow("a NUL byte") << QByteArray("k\ta\0b\n", 7)
                                << QStringList{QString("a") + QChar(0) + "b/k"};
    QTest::newRow("only empty lines") << QByteArray("\n\r\n\n") << QStringList{};
    QTest::newRow("empty file") << QByteArray("") << QStringList{};
}

void TestWordList::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, entries);
    QCOMPARE(flat(WordList::parse(text)), entries);
}

void TestWordList::longLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstLength");
    const QByteArray mib(1 << 20, 'a');
    // The long first line has no TAB and is dropped, so the only entry is akka, 4 long.
    QTest::newRow("a MiB without a TAB") << mib + "\nk\takka\n" << 1 << 4;
    QTest::newRow("a word of a MiB") << "k\t" + mib + "\n" << 1 << (1 << 20);
    // 2^20 blanks after the TAB split into 2^20 + 1 empty words; no line end is needed.
    QTest::newRow("a MiB of blanks") << "k\t" + QByteArray(1 << 20, ' ') << (1 << 20) + 1 << 0;
}

void TestWordList::longLines()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    QFETCH(int, firstLength);
    const QVector<WordList::Entry> entries = WordList::parse(text);
    QCOMPARE(entries.size(), count);
    QCOMPARE(entries.first().word.size(), firstLength);
}

void TestWordList::demoWordList()
{
    // The demo's list contrasts single and double consonants on every line.
    QFile file(KAVELU_SOURCE_DIR "/demo/content/sound/listening1_words.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QVector<WordList::Entry> entries = WordList::parse(file.readAll());
    QVERIFY(entries.size() >= 6);
    // Each letters group must have at least one word holding the letters twice in a row and one
    // that does not, and "ima" must be among the words.
    QMap<QString, QPair<int, int>> doubledAndNot;
    bool marker = false;
    for (const WordList::Entry &entry : entries) {
        QVERIFY2(!entry.word.isEmpty() && !entry.letters.isEmpty(), qPrintable(entry.word));
        // For letters "k", "akka" holds "kk" and counts as doubled; "ima" holds no "mm" and counts
        // as single for "m".
        if (entry.word.contains(entry.letters + entry.letters))
            ++doubledAndNot[entry.letters].first;
        else
            ++doubledAndNot[entry.letters].second;
        marker = marker || entry.word == "ima";
    }
    QVERIFY(marker);
    for (auto it = doubledAndNot.begin(); it != doubledAndNot.end(); ++it)
        QVERIFY2(it.value().first > 0 && it.value().second > 0, qPrintable(it.key()));
}

QTEST_MAIN(TestWordList)
#include "tst_wordlist.moc"
