/*
 * Tests for DialogData, which joins a dialogue lesson from a Greenlandic script, a translation
 * file and a question and an answer recording for each numbered line. Each case builds a lessons
 * folder inside a QTemporaryDir with makeDialogues and constructs DialogData over a LessonPathSet.
 * The result is then checked in one of two ways: the dialogues, made readable by describeAll, or
 * the single message box that a BoxAnswerer answered with OK before LessonDataFailure was thrown.
 * DialogData::readLines is also tested alone, on raw bytes.
 */
#include "boxanswerer.h"
#include "dialogdata.h"
#include "drill.h"
#include "lessondatafailure.h"
#include "lessonfile.h"
#include "lessonfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

class TestDialogData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void reads_data();
    void reads();
    void readLines_data();
    void readLines();
    void filesFromSeveralFolders();
    void shuffles();
    void manyLines();
    void failures_data();
    void failures();
};

namespace
{

// An entry as the test writes it: the two recordings by file name, then the
// texts, all separated by " | ".
QString describe(const QStringList &entry, const QString &folder)
{
    // The first two columns are recording paths. They are made relative to the folder so a row can
    // expect "1 Q.wav". The bound on size keeps entries shorter than two columns from being
    // indexed past their end.
    QStringList columns = entry;
    for (int i = 0; i < 2 && i < columns.size(); ++i)
        columns[i] = QDir(folder).relativeFilePath(columns[i]);
    return columns.join(QStringLiteral(" | "));
}

QStringList describeAll(const QVector<QStringList> &dialogues, const QString &folder)
{
    QStringList all;
    for (const QStringList &entry : dialogues)
        all.append(describe(entry, folder));
    // Sorting makes the comparison independent of the order DialogData leaves its dialogues in;
    // shuffles shows that order is shuffled.
    all.sort();
    return all;
}

// A lessons folder with the two scripts (a null text leaves one out) and a
// question and an answer recording for each number field.
void makeDialogues(const QString &lessons, const QByteArray &greenlandic,
                   const QByteArray &translation, const QStringList &recordings,
                   const QString &translationFile = QStringLiteral("danish.txt"))
{
    const QString folder = lessons + QStringLiteral("/dialogue/");
    QVERIFY(QDir().mkpath(folder));
    // Only a null array skips the file. QByteArray("") is not null and would write an empty
    // script, which is a different case.
    if (!greenlandic.isNull())
        QVERIFY(LessonFixture::writeFile(folder + "greenlandic.txt", greenlandic));
    if (!translation.isNull())
        QVERIFY(LessonFixture::writeFile(folder + translationFile, translation));
    for (const QString &recording : recordings)
        QVERIFY(LessonFixture::writeFile(folder + recording, "RIFF"));
}

// Questions come before answers. For example, {"1", "2"} gives "1 Q.wav", "1 A.wav", "2 Q.wav", "2
// A.wav".
QStringList recordingsOf(const QStringList &numberFields)
{
    QStringList names;
    for (const QString &field : numberFields)
        names << field + " Q.wav" << field + " A.wav";
    return names;
}

// Ten recordings, enough for any row numbering its dialogues 1 to 5; recordings that no line names
// are simply left unused.
const QStringList oneToFive = recordingsOf({"1", "2", "3", "4", "5"});

} // namespace

void TestDialogData::initTestCase()
{
    // In Qt's test mode, standard locations point at test folders, so the user's own settings and
    // data stay untouched.
    QStandardPaths::setTestModeEnabled(true);
}

void TestDialogData::reads_data()
{
    QTest::addColumn<QByteArray>("greenlandic");
    QTest::addColumn<QByteArray>("translation");
    QTest::addColumn<QStringList>("recordings");
    // An empty expected list means the construction must fail with a "Data Error!" box; see reads.
    QTest::addColumn<QStringList>("expected"); // sorted

    QTest::newRow("three dialogues") << QByteArray("1\tq1\ta1\n2\tq2\ta2\n3\tq3\ta3\n")
                                     << QByteArray("1\tt1\ts1\n2\tt2\ts2\n3\tt3\ts3\n") << oneToFive
                                     << QStringList{"1 Q.wav | 1 A.wav | q1 | a1 | t1 | s1",
                                                    "2 Q.wav | 2 A.wav | q2 | a2 | t2 | s2",
                                                    "3 Q.wav | 3 A.wav | q3 | a3 | t3 | s3"};
    // Traced: lines starting with # (also after trimming), blank lines, "2" without a TAB and
    // "2\t" (trimmed to "2") are all skipped. That leaves dialogue 1, and "#1" in the translation
    // is a comment too.
    QTest::newRow("comments, empty lines and lines without a TAB")
        << QByteArray("# number, question, answer\n   #\tq9\ta9\n\n \t \n2\n2\t\n1\tq1\ta1\n")
        << QByteArray("#1\tx\ty\n1\tt1\ts1\n2\n") << oneToFive
        << QStringList{"1 Q.wav | 1 A.wav | q1 | a1 | t1 | s1"};
    // "  \t1\t q1 \ta1\t \n" trims to "1\t q1 \ta1", so the field " q1 " keeps its blanks and
    // shows as " |  q1  | ".
    QTest::newRow("lines are trimmed, fields are not")
        << QByteArray("  \t1\t q1 \ta1\t \n") << QByteArray("1\tt1\t s1\n") << oneToFive
        << QStringList{"1 Q.wav | 1 A.wav |  q1  | a1 | t1 |  s1"};
    QTest::newRow("an empty field between two TABs")
        << QByteArray("3\tq3\t\ta3\n") << QByteArray("3\tt3\ts3\n") << oneToFive
        << QStringList{"3 Q.wav | 3 A.wav | q3 |  | a3 | t3 | s3"};
    // "07" matches translation number 7 by value, while the recordings keep the text "07".
    QTest::newRow("the number field names the recordings as written")
        << QByteArray("07\tq7\ta7\n") << QByteArray("7\tt7\ts7\n") << recordingsOf({"07"})
        << QStringList{"07 Q.wav | 07 A.wav | q7 | a7 | t7 | s7"};
    // The later line's number field "02" also renames the recordings, which is why both pairs
    // exist.
    QTest::newRow("a later script line replaces the dialogue")
        << QByteArray("2\told\told\n02\tq2\ta2\n") << QByteArray("2\tt2\ts2\n")
        << recordingsOf({"2", "02"}) << QStringList{"02 Q.wav | 02 A.wav | q2 | a2 | t2 | s2"};
    QTest::newRow("two translation lines with one number")
        << QByteArray("2\tq2\ta2\n") << QByteArray("2\tt2\ts2\n2\tu2\tv2\n") << oneToFive
        << QStringList{"2 Q.wav | 2 A.wav | q2 | a2 | t2 | s2 | u2 | v2"};
    // Any extra script texts come before the translation texts in the entry.
    QTest::newRow("three Greenlandic texts move the translation along")
        << QByteArray("1\tq1\ta1\tx1\n") << QByteArray("1\tt1\ts1\n") << oneToFive
        << QStringList{"1 Q.wav | 1 A.wav | q1 | a1 | x1 | t1 | s1"};
    QTest::newRow("a dialogue without translation is left out")
        << QByteArray("1\tq1\ta1\n2\tq2\ta2\n3\tq3\ta3\n4\tq4\ta4\n5\tq5\ta5\n")
        << QByteArray("1\tt1\ts1\n2\tt2\ts2\n4\tt4\ts4\n5\tt5\ts5\n") << oneToFive
        << QStringList{
               "1 Q.wav | 1 A.wav | q1 | a1 | t1 | s1", "2 Q.wav | 2 A.wav | q2 | a2 | t2 | s2",
               "4 Q.wav | 4 A.wav | q4 | a4 | t4 | s4", "5 Q.wav | 5 A.wav | q5 | a5 | t5 | s5"};
    QTest::newRow("gaps in the numbers")
        << QByteArray("1\tq1\ta1\n5\tq5\ta5\n") << QByteArray("1\tt1\ts1\n5\tt5\ts5\n") << oneToFive
        << QStringList{"1 Q.wav | 1 A.wav | q1 | a1 | t1 | s1",
                       "5 Q.wav | 5 A.wav | q5 | a5 | t5 | s5"};
    QTest::newRow("a translation longer than the script adds nothing")
        << QByteArray("1\tq1\ta1\n") << QByteArray("1\tt1\ts1\n2\tt2\ts2\n9\tt9\ts9\n") << oneToFive
        << QStringList{"1 Q.wav | 1 A.wav | q1 | a1 | t1 | s1"};
    // Number fields 0, "x", "-1" and 4294967296 (one past 2^32−1) are rejected, and so is a script
    // line with a single text. Only dialogue 1 remains.
    QTest::newRow("lines that belong to no dialogue")
        << QByteArray("0\tq0\ta0\nx\tqx\tax\n-1\tqm\tam\n4294967296\tqb\tab\n2\tonly\n"
                      "1\tq1\ta1\n")
        << QByteArray("0\tt0\ts0\n1\tt1\ts1\n2\tt2\ts2\tu2\n") << oneToFive
        << QStringList{"1 Q.wav | 1 A.wav | q1 | a1 | t1 | s1"};
    // A translation line with one text does not translate; with no dialogue left, reading fails.
    QTest::newRow("a short translation line adds nothing")
        << QByteArray("1\tq1\ta1\tx1\n") << QByteArray("1\tt1\n") << oneToFive << QStringList{};
    // 2^32−1 is the largest number field accepted, one below the rejected value in the row above.
    QTest::newRow("the highest number there is")
        << QByteArray("4294967295\tq\ta\n") << QByteArray("4294967295\tt\ts\n")
        << recordingsOf({"4294967295"})
        << QStringList{"4294967295 Q.wav | 4294967295 A.wav | q | a | t | s"};
    QTest::newRow("CR LF line ends") << QByteArray("# comment\r\n1\tq1\ta1\r\n\r\n2\tq2\ta2\r\n")
                                     << QByteArray("1\tt1\ts1\r\n2\tt2\ts2") << oneToFive
                                     << QStringList{"1 Q.wav | 1 A.wav | q1 | a1 | t1 | s1",
                                                    "2 Q.wav | 2 A.wav | q2 | a2 | t2 | s2"};
    // The byte order mark must be skipped, or the first line would not start with the number 1,
    // nor would "# translation" start with #.
    QTest::newRow("a byte order mark")
        << QByteArray("\xEF\xBB\xBF"
                      "1\tq1\ta1\n")
        << QByteArray("\xEF\xBB\xBF# translation\n1\tt1\ts1\n") << oneToFive
        << QStringList{"1 Q.wav | 1 A.wav | q1 | a1 | t1 | s1"};
    QTest::newRow("UTF-8 letters")
        << QByteArray("1\tQanorippit?\tAjunngilanga\n")
        << QByteArray("1\tHvordan går det?\tGodt, på ære\n") << oneToFive
        << QStringList{"1 Q.wav | 1 A.wav | Qanorippit? | Ajunngilanga | Hvordan går det? | "
                       "Godt, på ære"};
    // \xE5 alone is not valid UTF-8, so it decodes to U+FFFD and the rest of the line survives.
    QTest::newRow("bytes that are not UTF-8 read as replacement characters")
        << QByteArray("1\tq1\ta1\n") << QByteArray("1\tg\xE5r\ts1\n") << oneToFive
        << QStringList{QString("1 Q.wav | 1 A.wav | q1 | a1 | g") + QChar(0xFFFD) + "r | s1"};
}

void TestDialogData::reads()
{
    QFETCH(QByteArray, greenlandic);
    QFETCH(QByteArray, translation);
    QFETCH(QStringList, recordings);
    QFETCH(QStringList, expected);

    QTemporaryDir tmp;
    const QString lessons = tmp.filePath("lessons");
    makeDialogues(lessons, greenlandic, translation, recordings);
    const LessonPathSet paths{{8358, lessons}};

    BoxAnswerer boxes;
    boxes.then("OK");
    // A failing read must still show exactly one box, which the answerer closes with OK.
    if (expected.isEmpty()) {
        QVERIFY_EXCEPTION_THROWN(DialogData(paths, "danish.txt"), LessonDataFailure);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().title, QString("Data Error!"));
        return;
    }
    const DialogData data(paths, "danish.txt");
    // A successful read shows no box at all.
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(describeAll(data.dialogues, lessons + "/dialogue"), expected);
}

void TestDialogData::readLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("lines"); // number, number field, texts

    // Empty input yields no lines rather than one empty line.
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("no line end at the end")
        << QByteArray("12\ta\tb") << QStringList{"12 / 12 / a, b"};
    // Only LF ends a line. The CR stays inside a field, so the texts are a, "b\r2", c and d.
    QTest::newRow("a lone CR is no line end")
        << QByteArray("1\ta\tb\r2\tc\td\n") << QStringList{"1 / 1 / a, b\r2, c, d"};
    // Trimming treats the outer TABs as whitespace, so no empty first or last field appears.
    QTest::newRow("a TAB at either end goes with the trimming")
        << QByteArray("\t5\ta\tb\t\n") << QStringList{"5 / 5 / a, b"};
    // "3 " still reads as number 3, but the field keeps its blank. "3 4" is no number, so that
    // line is dropped.
    QTest::newRow("a number field with a blank")
        << QByteArray("3 \ta\tb\n3 4\tc\td\n") << QStringList{"3 / 3  / a, b"};
}

void TestDialogData::readLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, lines);

    QStringList actual;
    for (const DialogData::Line &line : DialogData::readLines(text))
        actual.append(QString::number(line.number) + " / " + line.numberField + " / " +
                      line.texts.join(", "));
    QCOMPARE(actual, lines);
}

void TestDialogData::filesFromSeveralFolders()
{
    // Each file is looked up by itself: the script, the translation and the
    // recordings may lie in different lessons folders.
    QTemporaryDir tmp;
    const QString newer = tmp.filePath("newer"), older = tmp.filePath("older");
    // The newer folder holds the script and only the answer recording (mid(1) drops "1 Q.wav"),
    // with no translation.
    makeDialogues(newer, "1\tq1\ta1\n", QByteArray(), recordingsOf({"1"}).mid(1));
    // The older folder has a competing script, both recordings and the translation under
    // english.txt.
    makeDialogues(older, "1\told\told\n", "1\tt1\ts1\n", recordingsOf({"1"}), "english.txt");

    BoxAnswerer boxes;
    boxes.then("OK");
    // The newer folder is listed first. The expected entry shows that its script and answer
    // recording win, while the question recording and translation come from the older folder.
    const DialogData data(LessonPathSet{{8400, newer}, {8358, older}}, "english.txt");
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(data.dialogues.size(), 1);
    QCOMPARE(data.dialogues.first(),
             (QStringList{older + "/./dialogue/1 Q.wav", newer + "/./dialogue/1 A.wav", "q1", "a1",
                          "t1", "s1"}));
}

void TestDialogData::shuffles()
{
    QTemporaryDir tmp;
    QByteArray greenlandic, translation;
    for (int n = 1; n <= 5; ++n) {
        greenlandic += QByteArray::number(n) + "\tq" + QByteArray::number(n) + "\ta\n";
        translation += QByteArray::number(n) + "\tt\ts\n";
    }
    makeDialogues(tmp.path(), greenlandic, translation, oneToFive);
    const LessonPathSet paths{{8358, tmp.path()}};

    // In number order, then shuffled as every drill shuffles.
    std::srand(42);
    const DialogData data(paths, "danish.txt");
    QStringList order;
    for (const QStringList &entry : data.dialogues)
        order.append(entry.at(2));
    QStringList expected{"q1", "q2", "q3", "q4", "q5"};
    std::srand(42);
    Drill::shuffle(expected);
    QCOMPARE(order, expected);
    // Pinning the order itself catches the case where DialogData stops shuffling and both sides
    // stay in number order.
    QCOMPARE(order, (QStringList{"q3", "q5", "q2", "q1", "q4"}));
}

void TestDialogData::manyLines()
{
    QTemporaryDir tmp;
    // As many dialogues as the text limit lets in.
    int count = 0;
    QByteArray greenlandic, translation;
    QStringList recordings;
    for (int n = 1;; ++n) {
        const QByteArray line = QByteArray::number(n) + "\tq\ta\r\n";
        // Stops before the script would exceed LessonFile::maxTextBytes. Translation lines are
        // exactly as long as script lines, so the translation fits as well.
        if (greenlandic.size() + line.size() > LessonFile::maxTextBytes)
            break;
        greenlandic += line;
        translation += QByteArray::number(n) + "\tt\ts\r\n";
        recordings << QString::number(n) + " Q.wav" << QString::number(n) + " A.wav";
        count = n;
    }
    // Lines are 7 bytes plus the digits of n, so more than maxTextBytes/12 lines proves the loop
    // filled the file with many short lines.
    QVERIFY(count > LessonFile::maxTextBytes / 12);
    makeDialogues(tmp.path(), greenlandic, translation, recordings);

    QElapsedTimer clock;
    clock.start();
    const DialogData data(LessonPathSet{{8358, tmp.path()}}, "danish.txt");
    QCOMPARE(data.dialogues.size(), count);
    // The generous bound flags a read that grows far slower than linear in the number of lines.
    QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
}

void TestDialogData::failures_data()
{
    QTest::addColumn<QByteArray>("greenlandic");
    QTest::addColumn<QByteArray>("translation");
    QTest::addColumn<QStringList>("recordings");
    QTest::addColumn<QString>("translationFile");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // Four dialogues, while the translation below covers only the first. The recording rows show
    // that the recordings of dialogue 4 are still sought.
    const QByteArray four("1\tq1\ta1\n2\tq2\ta2\n3\tq3\ta3\n4\tq4\ta4\n");
    QTest::newRow("no Greenlandic script")
        << QByteArray() << QByteArray("1\tt\ts\n") << oneToFive << "danish.txt"
        << "Missing Data!"
        << "Could not find ./dialogue/greenlandic.txt";
    // The files are always written as danish.txt, so asking for english.txt finds no translation.
    QTest::newRow("no translation") << four << QByteArray("1\tt\ts\n") << oneToFive << "english.txt"
                                    << "Missing Data!"
                                    << "Could not find ./dialogue/english.txt";
    QTest::newRow("a question recording missing")
        << four << QByteArray("1\tt\ts\n") << recordingsOf({"1", "2", "3"}) + QStringList{"4 A.wav"}
        << "danish.txt"
        << "Missing Data!"
        << "Sound file '4 Q.wav' missing from data folder.";
    QTest::newRow("an answer recording missing")
        << four << QByteArray("1\tt\ts\n") << recordingsOf({"1", "2", "3"}) + QStringList{"4 Q.wav"}
        << "danish.txt"
        << "Missing Data!"
        << "Sound file '4 A.wav' missing from data folder.";
    // With both recordings of dialogue 4 absent, the question is the one reported.
    QTest::newRow("both recordings missing: the question first")
        << four << QByteArray("1\tt\ts\n") << recordingsOf({"1", "2", "3"}) << "danish.txt"
        << "Missing Data!"
        << "Sound file '4 Q.wav' missing from data folder.";
    QTest::newRow("the recordings of the number field as written")
        << QByteArray("07\tq\ta\n") << QByteArray("7\tt\ts\n") << recordingsOf({"7"})
        << "danish.txt"
        << "Missing Data!"
        << "Sound file '07 Q.wav' missing from data folder.";
    QTest::newRow("only comments")
        << QByteArray("# none yet\n") << QByteArray("# none yet\n") << oneToFive << "danish.txt"
        << "Data Error!"
        << "Failed to read data files!";
    QTest::newRow("no dialogue has its translation")
        << four << QByteArray("9\tt\ts\n") << oneToFive << "danish.txt"
        << "Data Error!"
        << "Failed to read data files!";
    // No recording exists, yet the error is a data error, not a missing sound: recordings are
    // sought only for lines that carry a dialogue.
    QTest::newRow("no line carries a dialogue, no recording is sought")
        << QByteArray("0\tq\ta\nx\tq\ta\n8\tq\n") << QByteArray("0\tt\ts\n") << QStringList{}
        << "danish.txt"
        << "Data Error!"
        << "Failed to read data files!";
    QTest::newRow("a script that cannot be read")
        << QByteArray("folder") << QByteArray("1\tt\ts\n") << oneToFive << "danish.txt"
        << "Data Error!"
        << "Failed to read data files!";
}

void TestDialogData::failures()
{
    QFETCH(QByteArray, greenlandic);
    QFETCH(QByteArray, translation);
    QFETCH(QStringList, recordings);
    QFETCH(QString, translationFile);
    QFETCH(QString, title);
    QFETCH(QString, text);

    QTemporaryDir tmp;
    if (greenlandic == "folder") {
        // Found, since a folder is an entry too, but nothing can be read from it.
        QVERIFY(QDir().mkpath(tmp.filePath("dialogue/greenlandic.txt")));
        // Cleared so makeDialogues does not try to write a file over the folder just made.
        greenlandic = QByteArray();
    }
    // The written name is fixed, so the translationFile column alone decides whether the requested
    // file exists.
    makeDialogues(tmp.path(), greenlandic, translation, recordings, "danish.txt");

    BoxAnswerer boxes;
    boxes.then("OK");
    QVERIFY_EXCEPTION_THROWN(DialogData(LessonPathSet{{8358, tmp.path()}}, translationFile),
                             LessonDataFailure);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, title);
    QCOMPARE(boxes.seen.first().text, text);
    // Each failure box offers only the OK button.
    QCOMPARE(boxes.seen.first().buttons, QStringList{"OK"});
}

QTEST_MAIN(TestDialogData)
#include "tst_dialogdata.moc"
