/*
 * Tests the ordered folder set and the free functions built on it, each as a data table of rows
 * fed through one test slot. The order rows check how LessonPathSet sorts and merges
 * revision-and-path pairs. The findLessonFile and verifyLessonData tests build real folders under
 * a QTemporaryDir, fill a set and check what the functions return. The readRevision tests write
 * chosen bytes, a directory or a FIFO, and check the parsed revision. verifyLessonData also
 * samples its progress dialog with a zero-interval timer, which can only fire while the
 * verification itself runs an event loop.
 */
#include "lessonfixture.h"
#include "lessonpathset.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

class TestLessonPathSet : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void findLessonFile_data();
    void findLessonFile();
    void readRevision_data();
    void readRevision();
    void readRevisionOfOddFiles();
    void verifyLessonData_data();
    void verifyLessonData();
};

// Each row gives the pairs in insertion order and the order iteration must yield: revision
// descending, then path text descending, with one entry per identical pair.
void TestLessonPathSet::order_data()
{
    QTest::addColumn<QList<LessonFolder>>("added");
    QTest::addColumn<QList<LessonFolder>>("expected");

    QTest::newRow("higher revision first") << QList<LessonFolder>{{8358, "B"}, {8400, "A"}}
                                           << QList<LessonFolder>{{8400, "A"}, {8358, "B"}};
    QTest::newRow("equal revisions: greater text first")
        << QList<LessonFolder>{{8358, "D:/lessons"}, {8358, "E:/lessons"}}
        << QList<LessonFolder>{{8358, "E:/lessons"}, {8358, "D:/lessons"}};
    // 'd' has a higher code point than 'D', so with text sorted greatest first the lower-case path
    // comes first.
    QTest::newRow("lower case sorts above upper case")
        << QList<LessonFolder>{{8358, "D:/x"}, {8358, "d:/x"}}
        << QList<LessonFolder>{{8358, "d:/x"}, {8358, "D:/x"}};
    QTest::newRow("a pair is held once")
        << QList<LessonFolder>{{8358, "D:/lessons"}, {8358, "D:/lessons"}}
        << QList<LessonFolder>{{8358, "D:/lessons"}};
    // Only an identical pair is merged: the same folder at revision 1 is a separate entry and
    // sorts after 8358.
    QTest::newRow("same folder, other revision")
        << QList<LessonFolder>{{8358, "D:/lessons"}, {8358, "D:/lessons"}, {1, "D:/lessons"}}
        << QList<LessonFolder>{{8358, "D:/lessons"}, {1, "D:/lessons"}};
    // 4294967295 is the largest quint32; read as signed 32-bit it would be -1 and sort below 1.
    QTest::newRow("unsigned comparison") << QList<LessonFolder>{{1, "a"}, {4294967295u, "b"}}
                                         << QList<LessonFolder>{{4294967295u, "b"}, {1, "a"}};
}

void TestLessonPathSet::order()
{
    QFETCH(QList<LessonFolder>, added);
    QFETCH(QList<LessonFolder>, expected);
    LessonPathSet set;
    for (const LessonFolder &f : added)
        set.insert(f);
    // Iterating from begin to end gives the set's sorted order, which QCOMPARE checks element by
    // element.
    const QList<LessonFolder> actual(set.begin(), set.end());
    QCOMPARE(actual, expected);

    // Inserting into the copy must leave the original at its old size, so the copy does not share
    // storage with it.
    LessonPathSet copy = set;
    copy.insert({7, "other"});
    QCOMPARE(int(set.size()), expected.size());
}

void TestLessonPathSet::findLessonFile_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expectedFolder"); // "A", "B", "parent" or empty
    QTest::newRow("in both: the higher revision wins") << "./both.txt"
                                                       << "A";
    QTest::newRow("only in the second") << "./onlyB.txt"
                                        << "B";
    // Any expected name but "B" maps to folder A. Here "../" steps from A up into "one", where the
    // .exe lies, so a path outside the lessons folder still counts as found.
    QTest::newRow("beside the lessons folder") << "../Xvid-1.3.2-20110601.exe"
                                               << "parentA";
    // A directory at the relative path is a hit as well as a file.
    QTest::newRow("a folder counts") << "./listening/1"
                                     << "A";
    QTest::newRow("nowhere") << "./missing.txt"
                             << "";
}

void TestLessonPathSet::findLessonFile()
{
    QFETCH(QString, relative);
    QFETCH(QString, expectedFolder);

    QTemporaryDir tmp;
    const QString a = tmp.filePath("one/A"), b = tmp.filePath("two/B");
    QVERIFY(LessonFixture::writeFile(a + "/both.txt", "a"));
    QVERIFY(LessonFixture::writeFile(b + "/both.txt", "b"));
    QVERIFY(LessonFixture::writeFile(b + "/onlyB.txt", "b"));
    QVERIFY(LessonFixture::writeFile(a + "/listening/1/words.txt", "w"));
    QVERIFY(LessonFixture::writeFile(tmp.filePath("one/Xvid-1.3.2-20110601.exe"), "x"));

    // A has the higher revision, so it is tried first, and both.txt resolves to A although B holds
    // it too.
    LessonPathSet set{{8400, a}, {8358, b}};
    const QString found = ::findLessonFile(set, relative);
    if (expectedFolder.isEmpty()) {
        // Not found gives a null QString, not merely an empty one.
        QVERIFY(found.isNull());
    } else {
        const QString folder = expectedFolder == "B" ? b : a;
        // The relative part is joined as passed, "./" and "../" unresolved.
        QCOMPARE(found, folder + "/" + relative);
    }
    // An empty set finds nothing on any row.
    QVERIFY(::findLessonFile(LessonPathSet(), relative).isNull());
}

void TestLessonPathSet::readRevision_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::addColumn<uint>("expected");
    QTest::newRow("missing file") << QByteArray() << 0u;
    QTest::newRow("empty file") << QByteArray("") << 0u;
    QTest::newRow("abc") << QByteArray("abc\n") << 0u;
    QTest::newRow("8358 alone") << QByteArray("8358") << 8358u;
    QTest::newRow("8358 LF") << QByteArray("8358\n") << 8358u;
    QTest::newRow("8358 CR LF") << QByteArray("8358\r\n") << 8358u;
    QTest::newRow("second line ignored") << QByteArray("8358\n9999\n") << 8358u;
    // Only a first line of bare decimal digits, ended by LF, CR LF or the end of the file, yields
    // a number. Any blank, sign, prefix or value above 4294967295 gives 0.
    QTest::newRow("leading blank") << QByteArray(" 8358\n") << 0u;
    QTest::newRow("trailing blank") << QByteArray("8358 \n") << 0u;
    QTest::newRow("plus sign") << QByteArray("+8358\n") << 0u;
    QTest::newRow("minus one") << QByteArray("-1\n") << 0u;
    QTest::newRow("largest") << QByteArray("4294967295\n") << 4294967295u;
    QTest::newRow("too large") << QByteArray("4294967296\n") << 0u;
    QTest::newRow("hexadecimal") << QByteArray("0x20AE\n") << 0u;
    QTest::newRow("empty first line") << QByteArray("\n8358\n") << 0u;
}

void TestLessonPathSet::readRevision()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, expected);
    QTemporaryDir tmp;
    const QString path = tmp.filePath("revision.txt");
    // For the missing-file row nothing is written, so readRevision sees no file at that path.
    if (!bytes.isNull())
        QVERIFY(LessonFixture::writeFile(path, bytes));
    QCOMPARE(::readRevision(path), quint32(expected));
}

void TestLessonPathSet::readRevisionOfOddFiles()
{
    QTemporaryDir tmp;
    // A directory in place of the file.
    QVERIFY(QDir(tmp.path()).mkpath("dir/revision.txt"));
    // A directory at the path reads as 0.
    QCOMPARE(::readRevision(tmp.filePath("dir/revision.txt")), 0u);

    // A MiB of binary data with no line end in it.
    QByteArray binary(1 << 20, '\0');
    for (int i = 0; i < binary.size(); ++i) {
        // Bytes run from 1 to 251, so none is zero. Any that comes out as '\n' becomes 'x', which
        // leaves the whole MiB as one line with no end.
        const char c = char((unsigned(i) * 7919u) % 251u + 1u);
        binary[i] = c == '\n' ? 'x' : c;
    }
    QVERIFY(LessonFixture::writeFile(tmp.filePath("binary.txt"), binary));
    QCOMPARE(::readRevision(tmp.filePath("binary.txt")), 0u);

    // A pipe would block a reader that opened it.
    const QByteArray fifo = QFile::encodeName(tmp.filePath("fifo.txt"));
    // mkfifo returns 0 on success. With no writer, opening the FIFO for reading would wait, so the
    // test only finishes if readRevision gives 0 without blocking on it.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QCOMPARE(::readRevision(tmp.filePath("fifo.txt")), 0u);
}

void TestLessonPathSet::verifyLessonData_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("the last file missing") << "./welcome.txt";
    QTest::newRow("a file midway missing") << "./dialogue/danish.txt";
}

void TestLessonPathSet::verifyLessonData()
{
    QFETCH(QString, missing);
    QTemporaryDir tmp;
    // The fixture writes revision 8358 and the lesson files, leaving out the one named in missing.
    QVERIFY(LessonFixture::makeLessonFolder(tmp.path(), "8358\n", {missing}));
    const LessonPathSet set{{8358, tmp.path()}};

    QStringList labels;
    QList<QSize> sizes;
    QTimer watch;
    // Records each new label and each distinct size of any visible progress dialog whenever the
    // timer fires.
    connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<QProgressDialog *>(w))
                if (p->isVisible()) {
                    if (labels.isEmpty() || labels.last() != p->labelText())
                        labels.append(p->labelText());
                    if (!sizes.contains(p->size()))
                        sizes.append(p->size());
                }
    });
    // An interval of 0 fires whenever the event loop runs, so every sample comes from events
    // processed inside verifyLessonData.
    watch.start(0);
    QCOMPARE(::verifyLessonData(set), false);
    watch.stop();

    // The check stops at the first missing file, and the dialog's last words
    // name it; it is gone afterwards.
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.last(), "Verifying " + missing + " ...");
    // Wide enough from the start for every path: it never grows midway.
    QCOMPARE(sizes.size(), 1);
    // No progress dialog may remain as a top-level widget after the call.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QProgressDialog *>(w));

    // Once the missing file is written the same set verifies, while an empty set does not.
    QVERIFY(LessonFixture::writeFile(tmp.filePath(missing), "x"));
    QCOMPARE(::verifyLessonData(set), true);
    QCOMPARE(::verifyLessonData(LessonPathSet()), false);
}

QTEST_MAIN(TestLessonPathSet)
#include "tst_lessonpathset.moc"
