// Runs the real program as a process, with its own settings folder, and
// answers its boxes from inside it (see tests/preload).
#include "kaveluprocess.h"
#include "lessonfifo.h"
#include "lessonfixture.h"
#include "lessonpathset.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{

using KaveluProcess::demoLessons;
using KaveluProcess::knowLessons;
using KaveluProcess::Run;
using KaveluProcess::runKavelu;
using KaveluProcess::trustCodec;

// The exact text the first-start language box must show, in English and then in Danish.
const char *const languageText =
    "Do you prefer English or Danish?\nYou can change language later from the main menu.\n\n"
    "Foretrækker du engelsk eller dansk?\nDu kan skife sprog senere fra hovedmenuen.";

} // namespace

// Runs the program as a separate process for each case. Each case uses a fresh QTemporaryDir as
// the settings folder, so no case sees another's settings.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void firstStart_data();
    void firstStart();
    void storedRevision_data();
    void storedRevision();
    void storedLanguage_data();
    void storedLanguage();
    void settingsNotWritable_data();
    void settingsNotWritable();
    void noLessonsFolder_data();
    void noLessonsFolder();
};

void TestStartup::firstStart_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << "I prefer English"
                             << "english";
    QTest::newRow("danish") << "Jeg foretrækker dansk"
                            << "danish";
    // Closing the box without choosing a button still leaves danish stored.
    QTest::newRow("box closed") << "<close>"
                                << "danish";
}

// With an empty settings folder the program asks for a language exactly once, then opens its menu.
// It stores the revision, the chosen language and the demo lessons as its one path entry.
void TestStartup::firstStart()
{
    QFETCH(QString, answer);
    QFETCH(QString, language);
    QTemporaryDir config;
    trustCodec(config.path());
    const Run run = runKavelu(config.path(), {answer});
    QCOMPARE(run.status, 0);

    // As the checks here read it, each box record holds the title in field 1, the text in field 2
    // and the buttons joined by "|" in field 3.
    const auto boxes = run.of("box");
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].value(1), QString("English / Dansk..."));
    QCOMPARE(boxes[0].value(2), QString::fromUtf8(languageText));
    QCOMPARE(boxes[0].value(3), QString("I prefer English|Jeg foretrækker dansk"));
    // The first window record starts with its kind, the class name and the window title.
    QCOMPARE(run.of("window").value(0).mid(0, 3), (QStringList{"window", "TaskChooser", "Kavelu"}));

    QSettings settings(run.settingsFile, QSettings::IniFormat);
    // The same 8358 is stored at the top level and in the single path entry; the storedRevision
    // rows treat it as the boundary.
    QCOMPARE(settings.value("revision").toUInt(), 8358u);
    QCOMPARE(settings.value("language").toString(), language);
    QCOMPARE(settings.beginReadArray("paths"), 1);
    settings.setArrayIndex(0);
    QCOMPARE(settings.value("revision").toUInt(), 8358u);
    QCOMPARE(settings.value("path").toString(), demoLessons());
    settings.endArray();

    // The next start trusts what it stored and asks nothing.
    const Run again = runKavelu(config.path(), {});
    QCOMPARE(again.status, 0);
    QVERIFY(again.of("box").isEmpty());
    QCOMPARE(again.of("window").value(0).value(1), QString("TaskChooser"));
}

void TestStartup::storedRevision_data()
{
    // The revision of the newest program that has run on this machine.
    QTest::addColumn<uint>("revision");
    QTest::addColumn<QString>("answer"); // to the old-version box; empty: no box
    QTest::addColumn<bool>("runs");
    QTest::addColumn<uint>("storedAfter");
    // Revisions up to 8358 run without a box and are stored as 8358. Higher ones raise the
    // old-version box: "Run old" keeps the higher value, while exiting or closing the box stops
    // the program.
    QTest::newRow("0") << 0u << "" << true << 8358u;
    QTest::newRow("8357") << 8357u << "" << true << 8358u;
    QTest::newRow("8358") << 8358u << "" << true << 8358u;
    QTest::newRow("8359, run old") << 8359u << "Run old / Kør gammel" << true << 8359u;
    QTest::newRow("9000, run old") << 9000u << "Run old / Kør gammel" << true << 9000u;
    QTest::newRow("9000, exit") << 9000u << "Exit / Afslut" << false << 9000u;
    QTest::newRow("9000, box closed") << 9000u << "<close>" << false << 9000u;
}

void TestStartup::storedRevision()
{
    QFETCH(uint, revision);
    QFETCH(QString, answer);
    QFETCH(bool, runs);
    QFETCH(uint, storedAfter);
    QTemporaryDir config;
    // The settings file sits at Kavelu/Kavelu.ini inside the settings folder, where the program
    // also finds it.
    const QString file = config.filePath("Kavelu/Kavelu.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue("revision", revision);
        settings.setValue("language", "danish");
        settings.setValue("has_xvid", true);
        // The two entries are written lowest revision first, with a path that does not exist, so
        // the program's rewrite shows its own ordering.
        settings.beginWriteArray("paths", 2);
        settings.setArrayIndex(0);
        settings.setValue("revision", 12);
        settings.setValue("path", "/gone/away");
        settings.setArrayIndex(1);
        settings.setValue("revision", 8358);
        settings.setValue("path", demoLessons());
        settings.endArray();
    }
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    // The raw bytes are kept so a run that stops can be checked for writing nothing at all.
    const QByteArray stored = before.readAll();
    before.close();

    const Run run =
        runKavelu(config.path(), answer.isEmpty() ? QStringList() : QStringList{answer});
    // The status is 0 even when the user chooses to exit from the old-version box.
    QCOMPARE(run.status, 0);
    const auto boxes = run.of("box");
    QCOMPARE(boxes.size(), answer.isEmpty() ? 0 : 1);
    if (!answer.isEmpty()) {
        QCOMPARE(boxes[0].value(1), QString("Old version / Gammel version"));
        QCOMPARE(
            boxes[0].value(2),
            QString::fromUtf8(
                "English: You have previously run a newer version of KV1 on this machine.\nAre "
                "you sure you want to run this older version instead?\n\nDansk: Du har "
                "tidligere brugt en nyere version af KV1 på denne maskine.\nEr du sikker på at "
                "du vil køre denne ældre version i stedet?"));
        QCOMPARE(boxes[0].value(3), QString("Run old / Kør gammel|Exit / Afslut"));
    }

    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(settings.value("revision").toUInt(), storedAfter);
    // A window record appears only when the program went on past its checks to the menu.
    QCOMPARE(run.of("window").isEmpty(), !runs);
    if (runs) {
        // Every folder known, in set order: the higher revision first.
        QCOMPARE(settings.beginReadArray("paths"), 2);
        QList<LessonFolder> paths;
        for (int i = 0; i < 2; ++i) {
            settings.setArrayIndex(i);
            paths.append({settings.value("revision").toUInt(), settings.value("path").toString()});
        }
        settings.endArray();
        // The higher revision comes first, and the missing folder "/gone/away" is kept, not
        // dropped.
        QCOMPARE(paths, (QList<LessonFolder>{{8358, demoLessons()}, {12, "/gone/away"}}));
    } else {
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // A byte-for-byte match shows that declining to run leaves the settings file untouched.
        QCOMPARE(after.readAll(), stored);
    }
}

void TestStartup::storedLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("answer"); // to the language question; empty: not asked
    QTest::addColumn<QString>("language");
    // The title of a drill opened from the menu: the language it speaks.
    QTest::addColumn<QString>("title");
    const QString english = "On-screen text drill 1.1: Syllable division";
    const QString danish = QString::fromUtf8("Skærmtekstsøvelse 1.1: Stavelsesdeling");
    // english and danish, stored exactly, ask nothing. Every other row stores a value that is not
    // a language, so the question comes back and its answer is stored.
    QTest::newRow("english") << "english"
                             << ""
                             << "english" << english;
    QTest::newRow("danish") << "danish"
                            << ""
                            << "danish" << danish;
    QTest::newRow("English") << "English"
                             << "Jeg foretrækker dansk"
                             << "danish" << danish;
    QTest::newRow("empty") << ""
                           << "I prefer English"
                           << "english" << english;
    QTest::newRow("klingon") << "klingon"
                             << "Jeg foretrækker dansk"
                             << "danish" << danish;
}

void TestStartup::storedLanguage()
{
    // Only "english" and "danish", exactly, are languages; any other value
    // asks the question again.
    QFETCH(QString, stored);
    QFETCH(QString, answer);
    QFETCH(QString, language);
    QFETCH(QString, title);
    QTemporaryDir config;
    knowLessons(config.path(), demoLessons(), stored);
    trustCodec(config.path());
    // KAVELU_OPEN names the menu slot showWelcomeOne. The title of the resulting WelcomeOne window
    // tells which language the drill speaks.
    const Run run = runKavelu(config.path(), answer.isEmpty() ? QStringList() : QStringList{answer},
                              KAVELU_BINARY, {{"KAVELU_OPEN", "showWelcomeOne"}});
    QCOMPARE(run.status, 0);
    const auto boxes = run.of("box");
    QCOMPARE(boxes.size(), answer.isEmpty() ? 0 : 1);
    if (!answer.isEmpty())
        QCOMPARE(boxes[0].value(1), QString("English / Dansk..."));
    QSettings settings(run.settingsFile, QSettings::IniFormat);
    QCOMPARE(settings.value("language").toString(), language);
    QStringList titles;
    for (const QStringList &window : run.of("window"))
        if (window.value(1) == "WelcomeOne")
            titles.append(window.value(2));
    // Exactly one WelcomeOne window must appear, and its title must be in the stored language.
    QCOMPARE(titles, QStringList{title});
}

void TestStartup::settingsNotWritable_data()
{
    QTest::addColumn<QString>("kind");
    // Four ways to make the settings file impossible to write, each of which must end in the same
    // box and exit status.
    QTest::newRow("settings folder cannot be made") << "folder under a file";
    QTest::newRow("Kavelu.ini is a folder") << "folder";
    QTest::newRow("Kavelu.ini is a FIFO") << "fifo";
    QTest::newRow("Kavelu.ini is a link to a FIFO") << "link";
}

void TestStartup::settingsNotWritable()
{
    QFETCH(QString, kind);
    QTemporaryDir tmp;
    // The settings folder is not const because the first kind moves it under a plain file.
    QString config = tmp.filePath("config");
    const QString file = config + "/Kavelu/Kavelu.ini";
    std::unique_ptr<LessonFifo> fifo;
    if (kind == "folder under a file") {
        // Its parent is a plain file.
        QVERIFY(LessonFixture::writeFile(tmp.filePath("plainfile"), "x"));
        // Since plainfile is a file, no folder can be created beneath it.
        config = tmp.filePath("plainfile/config");
    } else if (kind == "folder") {
        // mkpath on the file path turns Kavelu.ini itself into a folder.
        QVERIFY(QDir().mkpath(file));
    } else {
        // A program that read the pipe would wait until it lets go, long
        // after the time bound, and then start as if nothing were there.
        fifo = std::make_unique<LessonFifo>(kind == "fifo" ? file : tmp.filePath("pipe"));
        QVERIFY(fifo->isValid());
        if (kind == "link")
            QVERIFY(QDir().mkpath(config + "/Kavelu") && QFile::link(fifo->path(), file));
    }
    const Run run = runKavelu(config, {"OK"});
    // 255 is the status expected once the only box is answered with OK.
    QCOMPARE(run.status, 255);
    const auto boxes = run.of("box");
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].value(1), QString("Settings Not Writable!"));
    QCOMPARE(boxes[0].value(2),
             QString("Unable to store user-specific settings. Cannot continue..."));
    // Against a hang: the machine may be busy.
    QVERIFY2(boxes[0].last().toInt() < 4000, qPrintable(boxes[0].last()));
    // No window opens once the settings cannot be stored.
    QVERIFY(run.of("window").isEmpty());
}

void TestStartup::noLessonsFolder_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("status");
    QTest::newRow("dialog cancelled") << "<cancel>" << 255;
    QTest::newRow("demo revision.txt chosen") << "demo" << 0;
}

void TestStartup::noLessonsFolder()
{
    QFETCH(QString, choice);
    QFETCH(int, status);
    // A copy of the program in a folder with no lessons folder above it.
    QTemporaryDir tmp;
    // The copy keeps the original's permissions so it stays executable. Sitting in a fresh
    // temporary folder, it has no lessons folder above it.
    QVERIFY(QDir().mkpath(tmp.filePath("bin")));
    const QString binary = tmp.filePath("bin/kavelu");
    QVERIFY(QFile::copy(KAVELU_BINARY, binary));
    QVERIFY(QFile::setPermissions(binary, QFile::permissions(KAVELU_BINARY)));

    // The answers are used in order. First comes OK for the missing-data box. Then comes the file
    // dialog's answer, which is the demo revision.txt path or "<cancel>". Last is either the
    // language answer or OK for a second missing-data box.
    QStringList answers{"OK", choice == "demo" ? demoLessons() + "/revision.txt" : choice};
    answers << (status == 0 ? "Jeg foretrækker dansk" : "OK");
    trustCodec(tmp.filePath("config"));
    const Run run = runKavelu(tmp.filePath("config"), answers, binary);
    QCOMPARE(run.status, status);

    const auto seen = run.log;
    // The log must hold at least the first box, the file dialog and a third record.
    QVERIFY(seen.size() >= 3);
    QCOMPARE(seen[0].value(0), QString("box"));
    QCOMPARE(seen[0].value(1), QString("Missing Data / Manglende Data!"));
    QVERIFY(seen[0].value(2).startsWith("English: Could not find a suitable lessons folder."));
    // The file dialog record carries its title and file filter after the kind.
    QCOMPARE(seen[1].mid(0, 3),
             (QStringList{"file dialog", "Find lessons/revision.txt", "revision.txt (*.txt)"}));
    if (status == 255) {
        // On cancelling, the run ends after exactly three records, the last being a second
        // missing-data box.
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[2].value(1), QString("Missing Data / Manglende Data!"));
        QVERIFY(seen[2].value(2).endsWith("forbinde til netværket?"));
    } else {
        QCOMPARE(seen[2].value(1), QString("English / Dansk..."));
        QCOMPARE(run.of("window").value(0).value(1), QString("TaskChooser"));
        QSettings settings(run.settingsFile, QSettings::IniFormat);
        settings.beginReadArray("paths");
        settings.setArrayIndex(0);
        // Choosing revision.txt stores its folder, the demo lessons, as the first path entry.
        QCOMPARE(settings.value("path").toString(), demoLessons());
    }
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
