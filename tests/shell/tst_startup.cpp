// Runs the real program as a process, with its own settings folder, and
// answers its boxes from inside it (see tests/preload).
#include "lessonfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

struct Run {
    int status = -2;
    QList<QStringList> log; // one line each: kind, title, text, buttons
    QString settingsFile;

    QList<QStringList> of(const QString &kind) const
    {
        QList<QStringList> result;
        for (const QStringList &l : log)
            if (l.value(0) == kind)
                result.append(l);
        return result;
    }
};

QString unescape(QString s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const QChar c = s[++i];
            out += c == 'n' ? QChar('\n') : c == 't' ? QChar('\t') : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

// `more` adds to the environment, such as the preload's KAVELU_OPEN.
Run runKavelu(const QString &configHome, const QStringList &answers,
              const QString &binary = KAVELU_BINARY, const QMap<QString, QString> &more = {})
{
    Run run;
    QTemporaryDir logDir;
    const QString logFile = logDir.filePath("log.txt");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", configHome);
    env.insert("LD_PRELOAD", KAVELU_ANSWER_LIB);
    env.insert("KAVELU_ANSWERS", answers.join('|'));
    env.insert("KAVELU_ANSWER_LOG", logFile);
    env.insert("KAVELU_CLOSE_MENU", "1");
    for (auto it = more.begin(); it != more.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(binary, QStringList());
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -3;
    QFile file(logFile);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.isEmpty()) {
                QStringList fields;
                for (const QString &f : QString::fromUtf8(line).split('\t'))
                    fields.append(unescape(f));
                run.log.append(fields);
            }
    run.settingsFile = configHome + "/Kavelu/Kavelu.ini";
    return run;
}

QString demoLessons()
{
    return QDir(KAVELU_DEMO_LESSONS).absolutePath();
}

// Settings in which the codec has been confirmed, so that the codec check
// stays silent where it is not what a test looks at.
void trustCodec(const QString &configHome)
{
    QSettings settings(configHome + "/Kavelu/Kavelu.ini", QSettings::IniFormat);
    settings.setValue("has_xvid", true);
}

// A lessons folder of links to the demo lessons' entries, all but those in
// `without`, and an installer file beside it when `installer` is set.
QString demoLessonsWithout(const QTemporaryDir &tmp, const QStringList &without, bool installer)
{
    const QString folder = tmp.filePath("lessons");
    QDir().mkpath(folder);
    const QDir demo(demoLessons());
    for (const QString &entry : demo.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (!without.contains(entry))
            QFile::link(demo.filePath(entry), folder + '/' + entry);
    if (installer)
        LessonFixture::writeFile(tmp.filePath("Xvid-1.3.2-20110601.exe"), "MZ");
    return folder;
}

// Settings that know the lessons folder and the language, and nothing of
// the codec.
void knowLessons(const QString &configHome, const QString &lessons, const QString &language)
{
    QSettings settings(configHome + "/Kavelu/Kavelu.ini", QSettings::IniFormat);
    settings.setValue("language", language);
    settings.setValue("revision", 8358);
    settings.beginWriteArray("paths", 1);
    settings.setArrayIndex(0);
    settings.setValue("revision", 8358);
    settings.setValue("path", lessons);
    settings.endArray();
}

const char *const codecQuestion = "Dette program kræver at kunne afspille videoer med Xvid og MP3 "
                                  "codecs. Vil du installere Xvid codec?";
const char *const installText = "Programmet åbner nu installeren i et nyt vindue og lukker så "
                                "dette. Start Kavelu igen når du har installeret Xvid eller DivX.";
const char *const xvidErrorText =
    "Afspilningen af test filmen fejlede helt. Du bør installere Xvid eller DivX codecs og så "
    "prøve igen. Hvis intet virker, så kontakt support@kavelu.org eller se https://kavelu.org for "
    "hjælp.";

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
    void codecCheck_data();
    void codecCheck();
    void welcomeFromTheMenu_data();
    void welcomeFromTheMenu();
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

void TestStartup::codecCheck_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("without");
    // Each box seen: its title, then its text.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("testRan");
    QTest::addColumn<bool>("installerOpened");
    QTest::addColumn<bool>("hasXvid");

    const QString no = "Nej, jeg har Xvid eller DivX";
    const QStringList asked{"Xvid og MP3?", QString::fromUtf8(codecQuestion)};
    const QStringList worked{
        "Virkede det?", QString::fromUtf8("Kunne du både se billede og høre lyd på testfilmen?")};
    const QStringList install{"Installer Xvid", QString::fromUtf8(installText)};
    QTest::newRow("test video confirmed")
        << "danish" << QStringList{no, "Ja, det virkede"} << QStringList() << asked + worked << true
        << false << true;
    QTest::newRow("test not confirmed: asked again, then the installer")
        << "danish" << QStringList{no, "Nej, noget var galt", "Ja", "OK"} << QStringList()
        << asked + worked + asked + install << true << true << false;
    QTest::newRow("installer") << "danish" << QStringList{"Ja", "OK"} << QStringList()
                               << asked + install << false << true << false;
    QTest::newRow("no test video")
        << "danish" << QStringList{no, "OK", "OK"} << QStringList{"testxvid.avi"}
        << asked + QStringList{"Missing Welcome Data!", "Could not locate testxvid.avi!",
                               "Xvid error", QString::fromUtf8(xvidErrorText)}
        << false << false << false;
    QTest::newRow("in English, test video confirmed")
        << "english" << QStringList{"No, I have Xvid or DivX", "Yes, it worked"} << QStringList()
        << QStringList{"Xvid and MP3?",
                       "This program needs to be able to play videos with the Xvid and MP3 "
                       "codecs. Do you want to install the Xvid codec?",
                       "Did it work?",
                       "Could you both see the picture and hear the sound of the test video?"}
        << true << false << true;
    QTest::newRow("in English, no test video")
        << "english" << QStringList{"No, I have Xvid or DivX", "OK", "OK"}
        << QStringList{"testxvid.avi"}
        << QStringList{"Xvid and MP3?",
                       "This program needs to be able to play videos with the Xvid and MP3 "
                       "codecs. Do you want to install the Xvid codec?",
                       "Missing Welcome Data!",
                       "Could not locate testxvid.avi!",
                       "Xvid error",
                       "Playing the test video failed completely. You should install the Xvid or "
                       "DivX codecs and then try again. If nothing works, contact "
                       "support@kavelu.org or see https://kavelu.org for help."}
        << false << false << false;
}

void TestStartup::codecCheck()
{
    QFETCH(QString, language);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, without);
    QFETCH(QStringList, boxes);
    QFETCH(bool, testRan);
    QFETCH(bool, installerOpened);
    QFETCH(bool, hasXvid);
    QTemporaryDir tmp;
    const QString lessons = demoLessonsWithout(tmp, without, true);
    const QString config = tmp.filePath("config");
    knowLessons(config, lessons, language);

    const Run run = runKavelu(config, answers);
    QCOMPARE(run.status, 0);
    QStringList seen;
    for (const QStringList &box : run.of("box"))
        seen << box.value(1) << box.value(2);
    QCOMPARE(seen, boxes);
    QCOMPARE(run.of("box").value(0).value(3), language == "english"
                                                  ? QString("Yes|No, I have Xvid or DivX")
                                                  : QString("Ja|Nej, jeg har Xvid eller DivX"));

    // The question comes about a second after the menu.
    const QStringList menu = run.of("window").value(0);
    QCOMPARE(menu.value(1), QString("TaskChooser"));
    const qint64 after = run.of("box").value(0).value(4).toLongLong() - menu.value(3).toLongLong();
    QVERIFY2(after >= 900 && after <= 2500, qPrintable(QString::number(after)));

    bool ran = false;
    for (const QStringList &window : run.of("window"))
        ran = ran || window.mid(1, 2) == QStringList{"XvidTest", "Xvid test"};
    QCOMPARE(ran, testRan);
    const QUrl installer = QUrl::fromLocalFile(lessons + "/../Xvid-1.3.2-20110601.exe");
    QCOMPARE(run.of("url").size(), installerOpened ? 1 : 0);
    if (installerOpened)
        QCOMPARE(QUrl(run.of("url").value(0).value(1)), installer);

    QSettings settings(run.settingsFile, QSettings::IniFormat);
    QCOMPARE(settings.value("has_xvid").toBool(), hasXvid);

    // The next start asks again unless the video was confirmed; the menu
    // stays open long enough for the check to have run.
    const QString yes = language == "english" ? "Yes" : "Ja";
    const Run next = runKavelu(config, hasXvid ? QStringList() : QStringList{yes, "OK"},
                               KAVELU_BINARY, {{"KAVELU_CLOSE_DELAY", "2500"}});
    QCOMPARE(next.status, 0);
    QCOMPARE(next.of("box").isEmpty(), hasXvid);
    if (!hasXvid)
        QCOMPARE(next.of("box").value(0).value(1), boxes.first());
}

void TestStartup::welcomeFromTheMenu_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("windows");
    QTest::newRow("understood, exit word")
        << "Ja, selvfølgelig"
        << "BaAj" << QStringList{"TaskChooser", "WelcomePlayer", "WelcomeQuestion"};
    QTest::newRow("understood, go-on word")
        << "Ja, selvfølgelig"
        << "ingerlaqqillanga"
        << QStringList{"TaskChooser", "WelcomePlayer", "WelcomeQuestion", "LecturePlayer"};
    QTest::newRow("not understood")
        << "Nej, lær mig det"
        << "" << QStringList{"TaskChooser", "WelcomePlayer", "LecturePlayer"};
}

void TestStartup::welcomeFromTheMenu()
{
    QFETCH(QString, answer);
    QFETCH(QString, typed);
    QFETCH(QStringList, windows);
    // The demo lessons with a welcome video of a second.
    QTemporaryDir tmp;
    const QString lessons = demoLessonsWithout(tmp, {"welcome.dat"}, false);
    QVERIFY(LessonFixture::makeVideo(lessons + "/welcome.dat", 1));
    const QString config = tmp.filePath("config");
    knowLessons(config, lessons, "danish");
    trustCodec(config);

    // The windows stay open long enough for the lecture's 1000 ms.
    const Run run = runKavelu(config, {answer}, KAVELU_BINARY,
                              {{"KAVELU_OPEN", "showWelcomePlayer"},
                               {"KAVELU_TYPE", "WelcomeQuestion|" + typed},
                               {"KAVELU_CLOSE_DELAY", "1500"}});
    // The exit word ends the program, as closing its windows does.
    QCOMPARE(run.status, 0);
    QStringList seen;
    for (const QStringList &window : run.of("window"))
        seen << window.value(1);
    QCOMPARE(seen, windows);
    QCOMPARE(run.of("box").value(0).value(1), QString("Forstået?"));
    QSettings settings(run.settingsFile, QSettings::IniFormat);
    QCOMPARE(settings.value("done_welcome").toBool(), windows.contains("LecturePlayer"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
