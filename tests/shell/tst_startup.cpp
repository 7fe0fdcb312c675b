// Runs the real program as a process, with its own settings folder, and
// answers its boxes from inside it (see tests/preload).
#include "kaveluprocess.h"
#include "lessonfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

using KaveluProcess::demoLessons;
using KaveluProcess::Run;
using KaveluProcess::runKavelu;
using KaveluProcess::trustCodec;

const char *const languageText =
    "Do you prefer English or Danish?\nYou can change language later from the main menu.\n\n"
    "Foretrækker du engelsk eller dansk?\nDu kan skife sprog senere fra hovedmenuen.";

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void firstStart_data();
    void firstStart();
    void olderProgram_data();
    void olderProgram();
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
    QTest::newRow("box closed") << "<close>"
                                << "danish";
}

void TestStartup::firstStart()
{
    QFETCH(QString, answer);
    QFETCH(QString, language);
    QTemporaryDir config;
    trustCodec(config.path());
    const Run run = runKavelu(config.path(), {answer});
    QCOMPARE(run.status, 0);

    const auto boxes = run.of("box");
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].value(1), QString("English / Dansk..."));
    QCOMPARE(boxes[0].value(2), QString::fromUtf8(languageText));
    QCOMPARE(boxes[0].value(3), QString("I prefer English|Jeg foretrækker dansk"));
    QCOMPARE(run.of("window").value(0).mid(0, 3), (QStringList{"window", "TaskChooser", "Kavelu"}));

    QSettings settings(run.settingsFile, QSettings::IniFormat);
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

void TestStartup::olderProgram_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("runs");
    QTest::newRow("exit") << "Exit / Afslut" << false;
    QTest::newRow("box closed") << "<close>" << false;
    QTest::newRow("run old") << "Run old / Kør gammel" << true;
}

void TestStartup::olderProgram()
{
    QFETCH(QString, answer);
    QFETCH(bool, runs);
    QTemporaryDir config;
    const QString file = config.filePath("Kavelu/Kavelu.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue("revision", 9000);
        settings.setValue("language", "danish");
        settings.setValue("has_xvid", true);
        settings.beginWriteArray("paths", 2);
        settings.setArrayIndex(0);
        settings.setValue("revision", 8358);
        settings.setValue("path", demoLessons());
        settings.setArrayIndex(1);
        settings.setValue("revision", 12);
        settings.setValue("path", "/gone/away");
        settings.endArray();
    }
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray stored = before.readAll();
    before.close();

    const Run run = runKavelu(config.path(), {answer});
    QCOMPARE(run.status, 0);
    const auto boxes = run.of("box");
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].value(1), QString("Old version / Gammel version"));
    QCOMPARE(boxes[0].value(2),
             QString::fromUtf8(
                 "English: You have previously run a newer version of KV1 on this machine.\nAre "
                 "you sure you want to run this older version instead?\n\nDansk: Du har "
                 "tidligere brugt en nyere version af KV1 på denne maskine.\nEr du sikker på at "
                 "du vil køre denne ældre version i stedet?"));
    QCOMPARE(boxes[0].value(3), QString("Run old / Kør gammel|Exit / Afslut"));

    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(settings.value("revision").toUInt(), 9000u);
    QCOMPARE(run.of("window").isEmpty(), !runs);
    if (!runs) {
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), stored);
    }
}

void TestStartup::settingsNotWritable()
{
    // A settings folder that cannot be made: its parent is a plain file.
    QTemporaryDir tmp;
    QVERIFY(LessonFixture::writeFile(tmp.filePath("plainfile"), "x"));
    const Run run = runKavelu(tmp.filePath("plainfile/config"), {"OK"});
    QCOMPARE(run.status, 255);
    const auto boxes = run.of("box");
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].value(1), QString("Settings Not Writable!"));
    QCOMPARE(boxes[0].value(2),
             QString("Unable to store user-specific settings. Cannot continue..."));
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
    QVERIFY(QDir().mkpath(tmp.filePath("bin")));
    const QString binary = tmp.filePath("bin/kavelu");
    QVERIFY(QFile::copy(KAVELU_BINARY, binary));
    QVERIFY(QFile::setPermissions(binary, QFile::permissions(KAVELU_BINARY)));

    QStringList answers{"OK", choice == "demo" ? demoLessons() + "/revision.txt" : choice};
    answers << (status == 0 ? "Jeg foretrækker dansk" : "OK");
    trustCodec(tmp.filePath("config"));
    const Run run = runKavelu(tmp.filePath("config"), answers, binary);
    QCOMPARE(run.status, status);

    const auto seen = run.log;
    QVERIFY(seen.size() >= 3);
    QCOMPARE(seen[0].value(0), QString("box"));
    QCOMPARE(seen[0].value(1), QString("Missing Data / Manglende Data!"));
    QVERIFY(seen[0].value(2).startsWith("English: Could not find a suitable lessons folder."));
    QCOMPARE(seen[1].mid(0, 3),
             (QStringList{"file dialog", "Find lessons/revision.txt", "revision.txt (*.txt)"}));
    if (status == 255) {
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[2].value(1), QString("Missing Data / Manglende Data!"));
        QVERIFY(seen[2].value(2).endsWith("forbinde til netværket?"));
    } else {
        QCOMPARE(seen[2].value(1), QString("English / Dansk..."));
        QCOMPARE(run.of("window").value(0).value(1), QString("TaskChooser"));
        QSettings settings(run.settingsFile, QSettings::IniFormat);
        settings.beginReadArray("paths");
        settings.setArrayIndex(0);
        QCOMPARE(settings.value("path").toString(), demoLessons());
    }
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
