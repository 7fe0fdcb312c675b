/*
 * Tests StructureData, which loads a set's pairs.txt from lessons/structure/<set>/ in the first
 * lessons folder that has it, or else from the working folder. Its lines become rows of
 * TAB-separated fields, shuffled with std::rand, and each row's first two fields need a .wav
 * recording. Fixtures write the list and recordings into a temporary folder that is new for each
 * test. A failing load must show one OK message box and throw LessonDataFailure. Rows are compared
 * after sorting, except where a test seeds std::rand to predict the shuffle.
 */
#include "boxanswerer.h"
#include "drill.h"
#include "lessondatafailure.h"
#include "lessonfile.h"
#include "lessonfixture.h"
#include "structuredata.h"
#include "structurefixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

using Rows = QVector<QStringList>;

namespace
{

Rows sorted(Rows rows)
{
    // Sorting puts shuffled rows in a fixed order, so they compare with the table.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The recordings that rows need: their first two fields.
QStringList recordingsOf(const Rows &rows)
{
    QStringList names;
    for (const QStringList &row : rows)
        names << row.at(0) << row.at(1);
    return names;
}

// Sets the working folder for one scope and restores the saved one when destroyed, so a QVERIFY
// that returns early still leaves later tests in the starting folder.
struct WorkingFolder {
    explicit WorkingFolder(const QString &folder) : saved(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(saved); }
    QString saved;
};

} // namespace

class TestStructureData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void rows_data();
    void rows();
    void whereTheSetIs_data();
    void whereTheSetIs();
    void failures_data();
    void failures();
    void shuffles();
    void longList();
    void demoSets_data();
    void demoSets();

private:
    // Fresh for every test, from init.
    std::unique_ptr<QTemporaryDir> tmp;
    // Lives for the whole run; initTestCase hands its path to the fixture before any test runs.
    QTemporaryDir settings;
};

void TestStructureData::initTestCase()
{
    StructureFixture::isolateSettings(settings.path());
}

void TestStructureData::init()
{
    StructureFixture::resetSettings();
    tmp.reset(new QTemporaryDir);
}

void TestStructureData::rows_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Rows>("rows");
    const QStringList nuuk{"Nuuk", "Nuummiu"};
    QTest::newRow("two fields") << QByteArray("Nuuk\tNuummiu\n") << Rows{nuuk};
    QTest::newRow("a note") << QByteArray("Nuuk\tNuummiu\tk > mm\n")
                            << Rows{{"Nuuk", "Nuummiu", "k > mm"}};
    QTest::newRow("four and more fields")
        << QByteArray("Nuuk\tNuummiu\ta\tb\tc\n") << Rows{{"Nuuk", "Nuummiu", "a", "b", "c"}};
    // Blanks and CR at the ends of the line are trimmed, but blanks next to a TAB inside stay in
    // their fields.
    QTest::newRow("line trimmed, fields not")
        << QByteArray("  Nuuk \t Nuummiu\t \r\n") << Rows{{"Nuuk ", " Nuummiu"}};
    QTest::newRow("two TABs in a row: an empty field")
        << QByteArray("Nuuk\t\tNuummiu\n") << Rows{{"Nuuk", "", "Nuummiu"}};
    // "Nuuk\t" loses its TAB when trimmed, so it has no TAB and is skipped.
    QTest::newRow("a trailing TAB is trimmed: no TAB")
        << QByteArray("Nuuk\t\nNuuk\tNuummiu") << Rows{nuuk};
    // A line is a comment when # is its first character after trimming, whether or not it holds
    // TABs.
    QTest::newRow("comments, also after blanks and with TABs")
        << QByteArray("#Nuuk\tNuummi\n  # Nuuk\tNuummut\nNuuk\tNuummiu\n") << Rows{nuuk};
    QTest::newRow("no TAB, empty and blank lines")
        << QByteArray("\nNuuk Nuummiu\n   \nNuuk\tNuummiu\n\n") << Rows{nuuk};
    QTest::newRow("CR LF") << QByteArray("Nuuk\tNuummiu\r\nPaamiut\tPaamiormiu\r\n")
                           << Rows{nuuk, {"Paamiut", "Paamiormiu"}};
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFNuuk\tNuummiu\n") << Rows{nuuk};
    QTest::newRow("duplicates stay")
        << QByteArray("Nuuk\tNuummiu\nNuuk\tNuummiu\n") << Rows{nuuk, nuuk};
    QTest::newRow("fields of blanks only") << QByteArray("x\t \t y\n") << Rows{{"x", " ", " y"}};
    // Bytes are decoded as UTF-8 with replacement, and the recordings are named with the same
    // decoding.
    QTest::newRow("not UTF-8") << QByteArray("\xff\tq\xfe\n")
                               << Rows{{QString::fromUtf8("\xff"), QString::fromUtf8("q\xfe")}};
}

void TestStructureData::rows()
{
    QFETCH(QByteArray, text);
    QFETCH(Rows, rows);
    QVERIFY(StructureFixture::writeSet(tmp->path(), "./2/", text, recordingsOf(rows)));

    BoxAnswerer boxes;
    const StructureData data(LessonPathSet{{8358, tmp->path()}}, "./2/");
    // A good set shows no message box.
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(sorted(data.rows), sorted(rows));
}

void TestStructureData::whereTheSetIs_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("lessons"); // the lessons folders, first searched first
    QTest::addColumn<QString>("holder");      // the one that holds the set
    QTest::addColumn<QString>("work");        // the working folder
    QTest::newRow("first lessons folder") << "./1/" << QStringList{"b", "a"} << "b"
                                          << "";
    QTest::newRow("only the second has it") << "./1/" << QStringList{"b", "a"} << "a"
                                            << "";
    // A lessons folder named pairs.txt is still searched as a folder.
    QTest::newRow("a lessons folder named like the list")
        << "./3/" << QStringList{"pairs.txt"} << "pairs.txt"
        << "";
    // No lessons folder holds ./2/, so the data folder is the working folder itself, here
    // w/structure/2, where the set was written.
    QTest::newRow("no lessons folder has it: the working folder")
        << "./2/" << QStringList{"b"} << "w"
        << "w/structure/2";
}

void TestStructureData::whereTheSetIs()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, lessons);
    QFETCH(QString, holder);
    QFETCH(QString, work);
    QVERIFY(StructureFixture::writeSet(tmp->filePath(holder), folder, "Nuuk\tNuummi\tx\n",
                                       {"Nuuk", "Nuummi"}));
    LessonPathSet paths;
    quint32 revision = 9000;
    for (const QString &name : lessons) {
        QVERIFY(QDir().mkpath(tmp->filePath(name)));
        // Numbers fall from 9000, so the first listed folder gets the highest.
        paths.insert({revision--, tmp->filePath(name)});
    }
    WorkingFolder working(work.isEmpty() ? tmp->path() : tmp->filePath(work));

    const StructureData data(paths, folder);
    QCOMPARE(data.folder, folder);
    // Expected folder: holder/structure/<set>, or the working folder in the fallback case.
    const QString dir = tmp->filePath(work.isEmpty() ? holder + "/structure/" + folder : work);
    QCOMPARE(QDir(data.dataDir.absolutePath()).canonicalPath(), QDir(dir).canonicalPath());
    // soundFile appends .wav to a name in the data folder and gives an absolute path, so the path
    // stays valid after the working folder changes back.
    QCOMPARE(QFileInfo(data.soundFile("Nuummi")).canonicalFilePath(),
             QDir(dir).canonicalPath() + "/Nuummi.wav");
    QVERIFY(QFileInfo(data.soundFile("Nuummi")).isAbsolute());
    QCOMPARE(data.rows, (Rows{{"Nuuk", "Nuummi", "x"}}));
}

void TestStructureData::failures_data()
{
    QTest::addColumn<QByteArray>("text"); // null: no pairs.txt
    QTest::addColumn<QStringList>("recordings");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text2");

    const QString missing = "Missing Data!";
    QTest::newRow("no pairs.txt, nor in the working folder")
        << QByteArray() << QStringList() << missing << "Data files missing from lessons/structure/";
    QTest::newRow("recording of field 0 missing")
        << QByteArray("Nuuk\tNuummiu\n") << QStringList{"Nuummiu"} << missing
        << "Sound file Nuuk.wav missing from data folder.";
    QTest::newRow("recording of field 1 missing")
        << QByteArray("Nuuk\tNuummiu\n") << QStringList{"Nuuk"} << missing
        << "Sound file Nuummiu.wav missing from data folder.";
    QTest::newRow("both missing: field 0 first")
        << QByteArray("Nuuk\tNuummiu\n") << QStringList() << missing
        << "Sound file Nuuk.wav missing from data folder.";
    QTest::newRow("the first missing in file order")
        << QByteArray("Nuuk\tNuummiu\nPaamiut\tPaamiormiu\nSisimiut\tSisimiormiu\n")
        << QStringList{"Nuuk", "Nuummiu", "Paamiut"} << missing
        << "Sound file Paamiormiu.wav missing from data folder.";
    // Fields are not trimmed, so the blank becomes part of the file name.
    QTest::newRow("a blank belongs to its field")
        << QByteArray("Nuuk \tNuummiu\n") << QStringList{"Nuuk", "Nuummiu"} << missing
        << "Sound file Nuuk .wav missing from data folder.";
    QTest::newRow("an empty field 1 needs \".wav\"")
        << QByteArray("Nuuk\t\tnote\n") << QStringList{"Nuuk"} << missing
        << "Sound file .wav missing from data folder.";
    // Field 1 is required even when the row has further fields.
    QTest::newRow("field 1 needed though no window plays it")
        << QByteArray("Nuuk\tNuummiu\tnote\textra\n") << QStringList{"Nuuk", "note"} << missing
        << "Sound file Nuummiu.wav missing from data folder.";
    // A folder named Nuummiu.wav does not count as the recording.
    QTest::newRow("a folder is no recording")
        << QByteArray("Nuuk\tNuummiu\n") << QStringList{"Nuuk", "<folder>Nuummiu"} << missing
        << "Sound file Nuummiu.wav missing from data folder.";
    QTest::newRow("empty file") << QByteArray("") << QStringList() << "Data Error!"
                                << "Failed to read data files!";
    QTest::newRow("comments and lines without a TAB only")
        << QByteArray("# Nuuk\tNuummiu\nNuuk\n\n") << QStringList() << "Data Error!"
        << "Failed to read data files!";
    // "<folder>" makes pairs.txt a folder, which exists but cannot be read.
    QTest::newRow("pairs.txt that cannot be read")
        << QByteArray("<folder>") << QStringList() << "Data Error!"
        << "Failed to read data files!";
}

void TestStructureData::failures()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, recordings);
    QFETCH(QString, title);
    QFETCH(QString, text2);

    const QString set = tmp->filePath("lessons/structure/1/");
    QVERIFY(QDir().mkpath(set));
    if (text == "<folder>")
        QVERIFY(QDir().mkpath(set + "pairs.txt"));
    else if (!text.isNull())
        QVERIFY(LessonFixture::writeFile(set + "pairs.txt", text));
    for (const QString &name : recordings) {
        if (name.startsWith("<folder>"))
            QVERIFY(QDir().mkpath(set + name.mid(8) + ".wav"));
        else
            QVERIFY(LessonFixture::writeWav(set + name + ".wav"));
    }
    // Another set's list is no help, and neither is the working folder.
    QVERIFY(LessonFixture::writeFile(tmp->filePath("lessons/structure/2/pairs.txt"), "a\tb\n"));
    QVERIFY(QDir().mkpath(tmp->filePath("work")));
    WorkingFolder working(tmp->filePath("work"));

    BoxAnswerer boxes;
    boxes.then("OK");
    // Construction shows the box, which is answered OK, and then throws.
    QVERIFY_EXCEPTION_THROWN(StructureData(LessonPathSet{{8358, tmp->filePath("lessons")}}, "./1/"),
                             LessonDataFailure);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, title);
    QCOMPARE(boxes.seen.first().text, text2);
    QCOMPARE(boxes.seen.first().buttons, QStringList{"OK"});
}

void TestStructureData::shuffles()
{
    QByteArray text;
    Rows inFileOrder;
    for (const char *town : {"a", "b", "c", "d", "e", "f"}) {
        text += QByteArray(town) + "\t" + town + "mi\n";
        inFileOrder.append({town, QString(town) + "mi"});
    }
    QVERIFY(StructureFixture::writeSet(tmp->path(), "./3/", text, recordingsOf(inFileOrder)));
    const LessonPathSet paths{{8358, tmp->path()}};

    Rows expected = inFileOrder;
    // Seeding 3 before Drill::shuffle and again before loading gives the same order only if the
    // load shuffles the rows once with that function and draws nothing else from std::rand first.
    std::srand(3);
    Drill::shuffle(expected);
    std::srand(3);
    const StructureData first(paths, "./3/");
    QCOMPARE(first.rows, expected);
    // Shows that seed 3 moves the six rows out of file order, so the equality above proves a
    // shuffle.
    QVERIFY(first.rows != inFileOrder);
    const StructureData second(paths, "./3/");
    // Without reseeding, the second load draws further numbers and orders the rows differently.
    QVERIFY(second.rows != first.rows);
    // The rows a to f are already in sorted order, so sorting the shuffled rows gives back file
    // order.
    QCOMPARE(sorted(second.rows), inFileOrder);
}

void TestStructureData::longList()
{
    // As many rows as the text limit lets in.
    QByteArray text;
    int count = 0;
    for (;; ++count) {
        const QByteArray line = "Nuuk\tNuummut\t" + QByteArray::number(count) + "\n";
        // Stops before the first line that would not fit, so the text is at most maxTextBytes.
        if (text.size() + line.size() > LessonFile::maxTextBytes)
            break;
        text += line;
    }
    // Each line is under 20 bytes while the count has few digits, so this shows the loop filled
    // the text up to the limit.
    QVERIFY(count > LessonFile::maxTextBytes / 20);
    QVERIFY(StructureFixture::writeSet(tmp->path(), "./3/", text, {"Nuuk", "Nuummut"}));
    const StructureData data(LessonPathSet{{8358, tmp->path()}}, "./3/");
    // Every line up to the limit becomes a row.
    QCOMPARE(data.rows.size(), count);
}

void TestStructureData::demoSets_data()
{
    QTest::addColumn<QString>("set");
    QTest::newRow("1") << "./1/";
    QTest::newRow("2") << "./2/";
    QTest::newRow("3") << "./3/";
}

void TestStructureData::demoSets()
{
    QFETCH(QString, set);
    const StructureData data(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}}, set);
    QVERIFY(data.rows.size() >= 6);
    for (const QStringList &row : data.rows)
        for (const QString &field : row.mid(0, 2)) {
            QFile recording(data.soundFile(field));
            QVERIFY2(recording.open(QIODevice::ReadOnly), qPrintable(recording.fileName()));
            // The first 12 bytes of a RIFF WAVE header start with RIFF and end with WAVE.
            const QByteArray head = recording.read(12);
            QVERIFY(head.startsWith("RIFF") && head.endsWith("WAVE"));
            // More than 1000 bytes, so there is more in the file than the header.
            QVERIFY(recording.size() > 1000);
        }
}

QTEST_MAIN(TestStructureData)
#include "tst_structuredata.moc"
