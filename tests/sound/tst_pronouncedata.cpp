/*
 * Checks how PronounceData builds its shuffled word list and its word-to-file map from the
 * pronounce folder of the given lessons root. It covers which file names count, how a word is
 * taken from a name, how a repeated word is resolved, and the order that a seeded rand() produces.
 * It also covers the fallback to the working folder when the lessons folder lacks alla.wav, and
 * the box plus LessonDataFailure when that folder has no recordings either. cleanup restores the
 * working folder that initTestCase saved, because workingFolder changes it.
 */
#include "boxanswerer.h"
#include "lessondatafailure.h"
#include "lessonfixture.h"
#include "pronouncedata.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

class TestPronounceData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void reads_data();
    void reads();
    void shuffles();
    void workingFolder_data();
    void workingFolder();
    void demoLessons();

private:
    QString startFolder;
};

void TestPronounceData::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    startFolder = QDir::currentPath();
}

void TestPronounceData::cleanup()
{
    QDir::setCurrent(startFolder);
}

void TestPronounceData::reads_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("words");   // sorted
    QTest::addColumn<QStringList>("mapping"); // word=file, sorted by word

    QTest::newRow("only the marker")
        << QStringList{"alla.wav"} << QStringList{"alla"} << QStringList{"alla=alla.wav"};
    // notes.txt, .hidden.wav and nuna.wav.bak are all skipped; only nuna.wav adds a word.
    QTest::newRow("other files are passed over")
        << QStringList{"alla.wav", "notes.txt", ".hidden.wav", "nuna.wav.bak", "nuna.wav"}
        << QStringList{"alla", "nuna"} << QStringList{"alla=alla.wav", "nuna=nuna.wav"};
    // The word is the name before its first dot, so ta.slow.wav and ta.wav both give ta. words
    // keeps it twice, while the map keeps ta.wav, which lists after ta.slow.wav because 's' sorts
    // before 'w'.
    QTest::newRow("one word twice: the later recording plays")
        << QStringList{"alla.wav", "ta.wav", "ta.slow.wav"} << QStringList{"alla", "ta", "ta"}
        << QStringList{"alla=alla.wav", "ta=ta.wav"};
    // Case is kept. Comparing by UTF-16 code unit puts capitals first: Nuuk, QIMMEQ, alla.
    QTest::newRow("capitals in the extension and the word")
        << QStringList{"alla.wav", "QIMMEQ.WAV", "Nuuk.Wav"}
        << QStringList{"Nuuk", "QIMMEQ", "alla"}
        << QStringList{"Nuuk=Nuuk.Wav", "QIMMEQ=QIMMEQ.WAV", "alla=alla.wav"};
    QTest::newRow("Danish letters")
        << QStringList{"alla.wav", "sæløå.wav"} << QStringList{"alla", "sæløå"}
        << QStringList{"alla=alla.wav", "sæløå=sæløå.wav"};
}

void TestPronounceData::reads()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, words);
    QFETCH(QStringList, mapping);

    QTemporaryDir tmp;
    const QString folder = tmp.filePath("lessons/pronounce");
    for (const QString &file : files)
        QVERIFY(LessonFixture::writeWav(folder + "/" + file));

    BoxAnswerer boxes;
    // A BoxAnswerer is alive while the data is read, so any box would be recorded; none is
    // expected for these rows.
    const PronounceData data(LessonPathSet{{8358, tmp.filePath("lessons")}});
    QVERIFY(boxes.seen.isEmpty());

    // words comes out shuffled, so it is sorted before comparing.
    QStringList actual = data.words.toList();
    std::sort(actual.begin(), actual.end());
    QCOMPARE(actual, words);

    // Each mapped file must be the canonical folder path plus the file name, and only the part
    // after that prefix is compared.
    const QString canonical = QDir(folder).canonicalPath() + "/";
    QStringList actualMapping;
    // The map is read in key order, which the expected lists follow.
    for (auto it = data.soundFiles.begin(); it != data.soundFiles.end(); ++it) {
        QVERIFY(it.value().startsWith(canonical));
        actualMapping.append(it.key() + "=" + it.value().mid(canonical.size()));
    }
    QCOMPARE(actualMapping, mapping);
}

void TestPronounceData::shuffles()
{
    QTemporaryDir tmp;
    for (const char *file : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "alla.wav"})
        QVERIFY(LessonFixture::writeWav(tmp.filePath("pronounce/") + file));
    // In listing order a, alla, b, c, d, e; rand() after srand(42) swaps item
    // 1 with 0, 2 with 0, 3 with 1, 4 with 1 and 5 with 537146758 % 6 = 4.
    std::srand(42);
    // The seed is set just before construction, because the shuffle draws from rand() then.
    const PronounceData data(LessonPathSet{{8358, tmp.path()}});
    QCOMPARE(data.words, (QVector<QString>{"b", "d", "alla", "a", "e", "c"}));
}

void TestPronounceData::workingFolder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("boxes"); // title and text, or nothing
    QTest::newRow("recordings in the working folder are used")
        << QStringList{"nuna.wav"} << QStringList{};
    QTest::newRow("none there either")
        << QStringList{"nuna.txt"} << QStringList{"Data Error!", "Failed to read data files!"};
}

void TestPronounceData::workingFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, boxes);

    // The marker is in no lessons folder: the working folder is read instead.
    QTemporaryDir lessons, work;
    // other.wav fills the pronounce folder, but without alla.wav the folder is passed over.
    QVERIFY(LessonFixture::writeWav(lessons.filePath("pronounce/other.wav")));
    for (const QString &file : files)
        QVERIFY(LessonFixture::writeWav(work.filePath(file)));
    // cleanup puts the working folder back even after a failed check.
    QVERIFY(QDir::setCurrent(work.path()));

    BoxAnswerer answerer;
    // OK is queued for both rows, but only the second should raise a box.
    answerer.then("OK");
    const LessonPathSet paths{{8358, lessons.path()}};
    if (boxes.isEmpty()) {
        const PronounceData data(paths);
        QCOMPARE(data.words, QVector<QString>{"nuna"});
        QCOMPARE(data.soundFiles.value("nuna"), QDir(work.path()).canonicalPath() + "/nuna.wav");
        QVERIFY(answerer.seen.isEmpty());
    } else {
        // The box is shown first, then LessonDataFailure leaves the constructor.
        QVERIFY_EXCEPTION_THROWN(PronounceData data(paths), LessonDataFailure);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.first().title, boxes.at(0));
        QCOMPARE(answerer.seen.first().text, boxes.at(1));
    }
}

void TestPronounceData::demoLessons()
{
    const PronounceData data(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}});
    QVERIFY(data.words.size() >= 6);
    QVERIFY(data.words.contains("alla"));
    // Equal sizes mean no demo word is recorded twice, since a repeated word adds to words but not
    // to the map.
    QCOMPARE(data.soundFiles.size(), data.words.size());
}

QTEST_MAIN(TestPronounceData)
#include "tst_pronouncedata.moc"
