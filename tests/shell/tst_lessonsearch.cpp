/*
 * Drives searchLessonFolders through whole fake machines and checks the folder set it fills, its
 * return value, and the boxes and dialogs it shows. Each test builds a Machine: a temporary folder
 * holding a program folder, one drive root, one folder of mounts and an INI settings file, all
 * filled with lesson folders through the shared fixture. A BoxAnswerer is given scripted answers
 * and records in seen what it was asked. Progress dialogs are sampled with zero-interval timers,
 * and some tests bound the elapsed time so that a blocking read fails instead of hanging.
 */
#include "boxanswerer.h"
#include "lessonfixture.h"
#include "lessonsearch.h"
#include "pipetag.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using LessonFixture::makeLessonFolder;
using LessonFixture::writeFile;

namespace
{

// Expected text of the first box, shown before the file dialog when no folder passes. It is
// compared character for character, Danish letters included, hence fromUtf8 at the comparison.
const char *const missingText =
    "English: Could not find a suitable lessons folder. Maybe you forgot to insert the DVD or "
    "mount a network share? You will now be asked to find the revisions.txt file from the lessons "
    "folder.\n\nDansk: Kunne ikke finde en passende lessons mappe. Måske har du glemt at indsætte "
    "DVD'en eller forbinde til netværket? Du vil nu blive bedt om at finde revision.txt fra "
    "lessons mappen.";
// Expected text of the final box, shown when the file dialog gives no usable folder.
const char *const failedText =
    "English: Could not find a suitable lessons folder. Maybe you forgot to insert the DVD or "
    "mount a network share?\n\nDansk: Kunne ikke finde en passende lessons mappe. Måske har du "
    "glemt at indsætte DVD'en eller forbinde til netværket?";

// A machine in a temporary folder: the program in prog/bin, one drive root
// and one folder of mounts.
struct Machine {
    // Declared first so that it is constructed before the paths below are taken from it in the
    // initializer list.
    QTemporaryDir tmp;
    QString program, drive, mounts;
    LessonSearchPlaces places;
    // An INI file inside tmp, so each test starts with stored folders of its own.
    QSettings settings;

    Machine()
        : program(tmp.filePath("prog/bin")), drive(tmp.filePath("drive")),
          mounts(tmp.filePath("mnt")), settings(tmp.filePath("settings.ini"), QSettings::IniFormat)
    {
        QDir().mkpath(program);
        QDir().mkpath(drive);
        QDir().mkpath(mounts);
        places.programFolder = program;
        // Points the walk and the drive scan at folders inside tmp.
        places.driveRoots = QStringList{drive};
        places.mountParents = QStringList{mounts};
    }

    // Writes the folders as the "paths" array with "revision" and "path" keys per entry, the
    // layout the search reads back as stored folders.
    void store(const QList<LessonFolder> &folders)
    {
        settings.beginWriteArray("paths", folders.size());
        for (int i = 0; i < folders.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue("revision", folders[i].first);
            settings.setValue("path", folders[i].second);
        }
        settings.endArray();
    }
};

// Lists a set in iteration order, so that QCOMPARE checks the order as well as the content.
QList<LessonFolder> listOf(const LessonPathSet &set)
{
    return QList<LessonFolder>(set.begin(), set.end());
}

} // namespace

class TestLessonSearch : public QObject
{
    Q_OBJECT

private slots:
    void walkFindsLessonsBesideProgram();
    void trustedStoredFolder_data();
    void trustedStoredFolder();
    void storedOlderRevisionStillPasses();
    void walkFindsDemoLessonsAbove();
    void walkTakesAnyWelcome();
    void driveScanWelcomeSize_data();
    void driveScanWelcomeSize();
    void driveScanLooksInMounts();
    void driveScanLabels();
    void driveScanShowsFolderNamesAsWritten();
    void askStudent_data();
    void askStudent();
    void noMarkerNoVerification();
    void garbageSettings();
};

void TestLessonSearch::walkFindsLessonsBesideProgram()
{
    Machine m;
    // The expected list below shows this folder at 8358, the fixture's default revision.
    QVERIFY(makeLessonFolder(m.program + "/lessons"));
    // Beside it a "demo/lessons" of the same folder, and a drive that the
    // scan still tries although the walk has found folders.
    QVERIFY(makeLessonFolder(m.program + "/demo/lessons", "8400\n"));
    QVERIFY(makeLessonFolder(m.drive + "/lessons", "8359\n"));
    BoxAnswerer boxes;
    LessonPathSet set;
    // All three folders land in the set, sorted by revision, and no box is shown.
    QVERIFY(searchLessonFolders(m.settings, set, m.places));
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(listOf(set), (QList<LessonFolder>{{8400, m.program + "/demo/lessons"},
                                               {8359, m.drive + "/lessons"},
                                               {8358, m.program + "/lessons"}}));
}

void TestLessonSearch::trustedStoredFolder_data()
{
    QTest::addColumn<quint32>("revision");
    QTest::addColumn<QStringList>("lost"); // required files missing from the stored folder
    QTest::addColumn<bool>("trusted");
    // The rows put the trust threshold at 8358. Below it, or with a required file lost, the stored
    // folder alone does not end the search.
    QTest::newRow("0") << 0u << QStringList() << false;
    QTest::newRow("8357") << 8357u << QStringList() << false;
    QTest::newRow("8358") << 8358u << QStringList() << true;
    QTest::newRow("8359") << 8359u << QStringList() << true;
    QTest::newRow("9000") << 9000u << QStringList() << true;
    QTest::newRow("8358, but a file lost")
        << 8358u << QStringList{"./dialogue/danish.txt"} << false;
}

void TestLessonSearch::trustedStoredFolder()
{
    // A stored folder whose revision is new enough and whose files are all
    // there ends the search at once; otherwise the walk finds the folder
    // beside the program.
    QFETCH(quint32, revision);
    QFETCH(QStringList, lost);
    QFETCH(bool, trusted);
    Machine m;
    const QString stored = m.tmp.filePath("elsewhere/lessons");
    QVERIFY(makeLessonFolder(stored, QByteArray::number(revision) + "\n", lost));
    QVERIFY(makeLessonFolder(m.program + "/lessons", "8358\n"));
    // Stores the folder at the same revision its revision.txt holds.
    m.store({{revision, stored}});

    BoxAnswerer boxes;
    LessonPathSet set;
    QVERIFY(searchLessonFolders(m.settings, set, m.places));
    QVERIFY(boxes.seen.isEmpty());
    // The stored folder is in the set either way; only an untrusted one lets the walk add the
    // program's folder as well.
    LessonPathSet expected{{revision, stored}};
    if (!trusted)
        expected.insert({8358, m.program + "/lessons"});
    QCOMPARE(listOf(set), listOf(expected));
}

void TestLessonSearch::storedOlderRevisionStillPasses()
{
    Machine m;
    const QString stored = m.tmp.filePath("elsewhere/lessons");
    QVERIFY(makeLessonFolder(stored, "8357\n"));
    // Only welcome.txt beside the program, with no revision.txt.
    QVERIFY(writeFile(m.program + "/lessons/welcome.txt", "hi"));
    m.store({{8357, stored}});

    BoxAnswerer boxes;
    LessonPathSet set;
    // At 8357 the stored folder is below the trust threshold, yet the search succeeds without a
    // box.
    QVERIFY(searchLessonFolders(m.settings, set, m.places));
    QVERIFY(boxes.seen.isEmpty());
    // The walk ran (it added the welcome-only folder) and the stored folder completes the set.
    QCOMPARE(listOf(set), (QList<LessonFolder>{{8357, stored}, {1, m.program + "/lessons"}}));
}

void TestLessonSearch::walkFindsDemoLessonsAbove()
{
    Machine m;
    // Two levels above the program, and a "lessons" whose revision reads as 0.
    QVERIFY(makeLessonFolder(m.tmp.filePath("demo/lessons")));
    // This folder's revision.txt reads as 0 and it has a two-byte welcome.txt; the expected list
    // leaves it out and holds only the demo folder.
    QVERIFY(makeLessonFolder(m.tmp.filePath("prog/lessons"), "abc\n"));
    QVERIFY(writeFile(m.tmp.filePath("prog/lessons/welcome.txt"), "hi"));

    LessonPathSet set;
    QVERIFY(searchLessonFolders(m.settings, set, m.places));
    QCOMPARE(listOf(set), (QList<LessonFolder>{{8358, m.tmp.filePath("demo/lessons")}}));
}

void TestLessonSearch::walkTakesAnyWelcome()
{
    Machine m;
    // With a null revision argument the folder is still taken for its five-byte welcome.txt, at
    // revision 1. Unlike the drive scan, the walk accepts a welcome.txt of any size.
    QVERIFY(makeLessonFolder(m.program + "/lessons", QByteArray()));
    QVERIFY(writeFile(m.program + "/lessons/welcome.txt", "short"));
    LessonPathSet set;
    QVERIFY(searchLessonFolders(m.settings, set, m.places));
    QCOMPARE(listOf(set), (QList<LessonFolder>{{1, m.program + "/lessons"}}));
}

void TestLessonSearch::driveScanWelcomeSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("found");
    // The drive scan accepts a folder without a usable revision only when its welcome.txt is
    // exactly 531 bytes; one byte either side fails.
    QTest::newRow("531 bytes") << 531 << true;
    QTest::newRow("530 bytes") << 530 << false;
    QTest::newRow("532 bytes") << 532 << false;
}

void TestLessonSearch::driveScanWelcomeSize()
{
    QFETCH(int, size);
    QFETCH(bool, found);
    Machine m;
    const QString lessons = m.drive + "/lessons";
    // The revision reads as 0 and welcome.txt is left out, then written with size bytes.
    QVERIFY(makeLessonFolder(lessons, "abc\n", {"./welcome.txt"}));
    QVERIFY(writeFile(lessons + "/welcome.txt", QByteArray(size, 'a')));

    BoxAnswerer boxes;
    // Answers for the failure path: OK to the first box, a cancel for the file dialog, OK to the
    // last box.
    boxes.then("OK").then(QString()).then("OK");
    LessonPathSet set;
    QCOMPARE(searchLessonFolders(m.settings, set, m.places), found);
    if (found) {
        QCOMPARE(listOf(set), (QList<LessonFolder>{{1, lessons}}));
        QVERIFY(boxes.seen.isEmpty());
    } else {
        QVERIFY(set.empty());
        // All three answers are used when the folder is rejected.
        QCOMPARE(boxes.seen.size(), 3);
    }
}

void TestLessonSearch::driveScanLooksInMounts()
{
    Machine m;
    // The lessons folder inside a subfolder of the mount parent is found, and its higher revision
    // sorts it first.
    QVERIFY(makeLessonFolder(m.mounts + "/usbstick/lessons", "8400\n"));
    QVERIFY(makeLessonFolder(m.drive + "/lessons", "8358\n"));
    LessonPathSet set;
    QVERIFY(searchLessonFolders(m.settings, set, m.places));
    QCOMPARE(listOf(set), (QList<LessonFolder>{{8400, m.mounts + "/usbstick/lessons"},
                                               {8358, m.drive + "/lessons"}}));
}

void TestLessonSearch::driveScanLabels()
{
    Machine m;
    // A mount with no lessons folder; its long name makes the longest label of the scan.
    QVERIFY(QDir().mkpath(m.mounts + "/a-stick-with-a-long-name"));
    QVERIFY(makeLessonFolder(m.drive + "/lessons", "8358\n"));

    // What the drive-scan dialog shows each time it repaints.
    QStringList labels;
    QList<QSize> sizes;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *p = qobject_cast<QProgressDialog *>(w);
            // Verification dialogs are skipped, so the sizes and labels come from the drive-scan
            // dialog alone.
            if (!p || !p->isVisible() || p->labelText().startsWith("Verifying"))
                continue;
            if (!sizes.contains(p->size()))
                sizes.append(p->size());
            if (p->labelText().startsWith("Trying") &&
                (labels.isEmpty() || labels.last() != p->labelText()))
                labels.append(p->labelText());
        }
    });
    watch.start(0);
    LessonPathSet set;
    QVERIFY(searchLessonFolders(m.settings, set, m.places));
    watch.stop();

    // The stick has no revision, so its welcome.txt is tried after it; the
    // dialog, wide enough for that long label from the start, keeps its size.
    QVERIFY2(labels.contains("Trying to read " + m.mounts +
                             "/a-stick-with-a-long-name/lessons/welcome.txt ..."),
             qPrintable(labels.join('\n')));
    // One distinct size over the whole scan.
    QCOMPARE(sizes.size(), 1);
}

void TestLessonSearch::driveScanShowsFolderNamesAsWritten()
{
    // A folder under a mount folder may be called anything, a picture tag
    // too: read as markup, the dialog's label would open the pipe it names
    // before the dialog shows.
    Machine m;
    // PipeTag names a pipe under elsewhere through its tag, and a folder is then made with that
    // tag as its name.
    const PipeTag pipe(m.tmp.filePath("elsewhere"));
    QVERIFY(pipe.isValid());
    QVERIFY(QDir().mkpath(m.mounts + '/' + PipeTag::tag));
    QVERIFY(makeLessonFolder(m.drive + "/lessons", "8358\n"));

    QStringList labels;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *p = qobject_cast<QProgressDialog *>(w);
            if (!p || !p->isVisible())
                continue;
            // Only labels shown as plain text are recorded, so the expected label turns up only if
            // the dialog did not treat it as markup.
            for (QLabel *label : p->findChildren<QLabel *>())
                if (label->text().startsWith("Trying") && !labels.contains(label->text()) &&
                    label->textFormat() == Qt::PlainText)
                    labels.append(label->text());
        }
    });
    watch.start(0);
    QElapsedTimer clock;
    clock.start();
    LessonPathSet set;
    QVERIFY(searchLessonFolders(m.settings, set, m.places));
    watch.stop();
    // A label read as markup would open the pipe and block, so the bound on elapsed time turns
    // that into a failure.
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    // The tag folder holds no lessons, so only the drive's folder is found.
    QCOMPARE(listOf(set), (QList<LessonFolder>{{8358, m.drive + "/lessons"}}));
    QVERIFY2(labels.contains("Trying to read " + m.mounts + '/' + PipeTag::tag +
                             "/lessons/welcome.txt ..."),
             qPrintable(labels.join('\n')));
}

void TestLessonSearch::askStudent_data()
{
    QTest::addColumn<QString>("choice"); // "complete", "incomplete" or "" (cancelled)
    QTest::addColumn<bool>("passes");
    QTest::newRow("a complete folder elsewhere") << "complete" << true;
    // The complete folder's revision.txt reads "abc" on this row, so it is expected in the set at
    // revision 0.
    QTest::newRow("a complete folder whose revision reads as 0") << "revision 0" << true;
    QTest::newRow("an incomplete folder") << "incomplete" << false;
    QTest::newRow("dialog cancelled") << "" << false;
}

void TestLessonSearch::askStudent()
{
    QFETCH(QString, choice);
    QFETCH(bool, passes);
    Machine m;
    // Found by the walk but lacking one file everywhere: the verification fails.
    QVERIFY(makeLessonFolder(m.program + "/lessons", "8358\n", {"./welcome.dat"}));
    const QString complete = m.tmp.filePath("hidden/complete");
    const QString incomplete = m.tmp.filePath("hidden/incomplete");
    // On the other rows the complete folder is at 8358, the revision then looked for in the set.
    const quint32 revision = choice == "revision 0" ? 0 : 8358;
    QVERIFY(makeLessonFolder(complete, revision ? "8358\n" : "abc\n"));
    QVERIFY(makeLessonFolder(incomplete, "8358\n", {"./welcome.dat"}));
    // The file dialog answer is the revision.txt of the chosen folder, or a null string for a
    // cancel.
    const QString chosen = choice.isEmpty()         ? QString()
                           : choice == "incomplete" ? incomplete + "/revision.txt"
                                                    : complete + "/revision.txt";

    BoxAnswerer boxes;
    boxes.then("OK").then(chosen).then("OK");
    LessonPathSet set;
    QCOMPARE(searchLessonFolders(m.settings, set, m.places), passes);

    // The first box and the file dialog are the same on every row.
    QCOMPARE(boxes.seen.at(0).title, QString("Missing Data / Manglende Data!"));
    QCOMPARE(boxes.seen.at(0).text, QString::fromUtf8(missingText));
    QCOMPARE(boxes.seen.at(1).kind, QString("file dialog"));
    QCOMPARE(boxes.seen.at(1).title, QString("Find lessons/revision.txt"));
    QCOMPARE(boxes.seen.at(1).text, QString("revision.txt (*.txt)"));
    if (passes) {
        QCOMPARE(boxes.seen.size(), 2);
        // A chosen folder that passes is in the set at the revision read from its revision.txt,
        // and no final box follows.
        QVERIFY(set.count({revision, complete}));
    } else {
        // One file dialog only, then the final box.
        QCOMPARE(boxes.seen.size(), 3);
        QCOMPARE(boxes.seen.at(2).title, QString("Missing Data / Manglende Data!"));
        QCOMPARE(boxes.seen.at(2).text, QString::fromUtf8(failedText));
    }
}

void TestLessonSearch::noMarkerNoVerification()
{
    // A stored folder that holds every file but "revision.txt" and
    // "welcome.txt" is not one: no verification runs before the box.
    Machine m;
    const QString stored = m.tmp.filePath("elsewhere/lessons");
    // The stored folder has neither revision.txt nor welcome.txt; every other file is there.
    QVERIFY(makeLessonFolder(stored, QByteArray(), {"./welcome.txt"}));
    m.store({{8358, stored}});

    QStringList shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        // Samples only a modal progress dialog and records each change of its label.
        if (auto *p = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget()))
            if (shown.isEmpty() || shown.last() != p->labelText())
                shown.append(p->labelText());
    });
    BoxAnswerer boxes;
    // Box titles go into the same list as the labels, so shown holds dialogs and boxes in the
    // order they appeared.
    boxes.onSeen = [&](const BoxAnswerer::Seen &seen) { shown.append(seen.title); };
    boxes.then("OK").then(QString()).then("OK");
    watch.start(0);
    LessonPathSet set;
    QVERIFY(!searchLessonFolders(m.settings, set, m.places));
    watch.stop();
    // The trust test verified the stored folder; after the scan only boxes follow.
    const int scan =
        shown.lastIndexOf(QRegularExpression("Checking all drives.*|Trying to read.*"));
    QVERIFY2(scan >= 0, qPrintable(shown.join('\n')));
    QCOMPARE(shown.mid(scan + 1),
             (QStringList{"Missing Data / Manglende Data!", "Find lessons/revision.txt",
                          "Missing Data / Manglende Data!"}));
}

void TestLessonSearch::garbageSettings()
{
    Machine m;
    const QString stored = m.tmp.filePath("elsewhere/lessons");
    QVERIFY(makeLessonFolder(stored));
    // The file starts with unreadable bytes and claims 2000000000 entries. Entry 1 has only a
    // path, entry 2 only a revision, and entry 3 a path that does not exist.
    QVERIFY(writeFile(m.tmp.filePath("settings.ini"),
                      "\x01\x02 garbage ]]][[[\n[paths]\nsize=2000000000\n1\\path=" +
                          stored.toUtf8() + "\n2\\revision=junk\n3\\path=/gone/away\n"));
    QSettings settings(m.tmp.filePath("settings.ini"), QSettings::IniFormat);

    QElapsedTimer clock;
    clock.start();
    LessonPathSet set;
    QVERIFY(searchLessonFolders(settings, set, m.places));
    // The claimed size must not stall the search: it has to finish within five seconds.
    QVERIFY(clock.elapsed() < 5000);
    // Entries without a revision read as 0; folders that are gone stay known.
    QVERIFY(set.count({0, stored}));
    QVERIFY(set.count({0, "/gone/away"}));
}

QTEST_MAIN(TestLessonSearch)
#include "tst_lessonsearch.moc"
