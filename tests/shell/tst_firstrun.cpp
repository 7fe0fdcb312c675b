// The codec check that the real program runs a second after its menu shows,
// until the student has seen and heard the test video.
#include "kaveluprocess.h"
#include "lessonfixture.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace
{

using KaveluProcess::knowLessons;
using KaveluProcess::linkDemoLessons;
using KaveluProcess::Run;
using KaveluProcess::runKavelu;

// The codec question in Danish, used to check the first box of the Danish rows.
const char *const codecQuestion = "Dette program kræver at kunne afspille videoer med Xvid og MP3 "
                                  "codecs. Vil du installere Xvid codec?";
const char *const installText = "Programmet åbner nu installeren i et nyt vindue og lukker så "
                                "dette. Start Kavelu igen når du har installeret Xvid eller DivX.";
const char *const xvidErrorText =
    "Afspilningen af test filmen fejlede helt. Du bør installere Xvid eller DivX codecs og så "
    "prøve igen. Hvis intet virker, så kontakt support@kavelu.org eller se https://kavelu.org for "
    "hjælp.";

} // namespace

class TestFirstRun : public QObject
{
    Q_OBJECT

private slots:
    void codecCheck_data();
    void codecCheck();
};

// One row per way through the check. The answers are given to the boxes in the order they appear,
// and the three flags are what the run must leave behind.
void TestFirstRun::codecCheck_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("answers");
    // Lesson entries left out; "../" names the installer beside the folder.
    QTest::addColumn<QStringList>("without");
    // Each box seen: its title, then its text.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("testRan");
    QTest::addColumn<bool>("installerOpened");
    QTest::addColumn<bool>("hasXvid");

    // This is the question's second button, and choosing it starts the test video instead of the
    // installer.
    const QString no = "Nej, jeg har Xvid eller DivX";
    const QStringList asked{"Xvid og MP3?", QString::fromUtf8(codecQuestion)};
    const QStringList worked{
        "Virkede det?", QString::fromUtf8("Kunne du både se billede og høre lyd på testfilmen?")};
    const QStringList install{"Installer Xvid", QString::fromUtf8(installText)};
    QTest::newRow("test video confirmed")
        << "danish" << QStringList{no, "Ja, det virkede"} << QStringList() << asked + worked << true
        << false << true;
    // A "no" to the "did it work" box loops back to the question. The "Ja" then opens the
    // installer, so has_xvid stays false.
    QTest::newRow("test not confirmed: asked again, then the installer")
        << "danish" << QStringList{no, "Nej, noget var galt", "Ja", "OK"} << QStringList()
        << asked + worked + asked + install << true << true << false;
    // Leaving the question without pressing a button leads to the test video, the same way as "no"
    // does.
    QTest::newRow("question closed: the test runs")
        << "danish" << QStringList{"<close>", "Ja, det virkede"} << QStringList() << asked + worked
        << true << false << true;
    QTest::newRow("installer") << "danish" << QStringList{"Ja", "OK"} << QStringList()
                               << asked + install << false << true << false;
    // No address is handed to the desktop, yet the run must still end with status 0.
    QTest::newRow("installer missing: the program still quits")
        << "danish" << QStringList{"Ja", "OK"} << QStringList{"../Xvid-1.3.2-20110601.exe"}
        << asked + install << false << false << false;
    // Without the test video there are two more boxes, each answered "OK": the missing-data box,
    // then the Xvid error box. No test window opens.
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

void TestFirstRun::codecCheck()
{
    QFETCH(QString, language);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, without);
    QFETCH(QStringList, boxes);
    QFETCH(bool, testRan);
    QFETCH(bool, installerOpened);
    QFETCH(bool, hasXvid);
    QTemporaryDir tmp;
    // The returned path is used later to build the installer's address, so both must come from the
    // same place.
    const QString lessons = linkDemoLessons(tmp.filePath("lessons"), without);
    // The installer lies beside the lessons folder.
    if (!without.contains("../Xvid-1.3.2-20110601.exe"))
        QVERIFY(LessonFixture::writeFile(tmp.filePath("Xvid-1.3.2-20110601.exe"), "MZ"));
    const QString config = tmp.filePath("config");
    knowLessons(config, lessons, language);

    const Run run = runKavelu(config, answers);
    QCOMPARE(run.status, 0);
    QStringList seen;
    // Each log line holds its kind, then title, text, buttons joined by "|" and milliseconds, so
    // fields 1 and 2 are the title and the text.
    for (const QStringList &box : run.of("box"))
        seen << box.value(1) << box.value(2);
    QCOMPARE(seen, boxes);
    // Field 3 of the first box lists its buttons in order, with the yes button before the no
    // button.
    QCOMPARE(run.of("box").value(0).value(3), language == "english"
                                                  ? QString("Yes|No, I have Xvid or DivX")
                                                  : QString("Ja|Nej, jeg har Xvid eller DivX"));

    // The question comes about a second after the menu.
    const QStringList menu = run.of("window").value(0);
    QCOMPARE(menu.value(1), QString("TaskChooser"));
    // Field 4 of a box and field 3 of a window are milliseconds since start. For example, a menu
    // at 1200 and a question at 2300 give 1100, which lies inside 900 to 2500.
    const qint64 after = run.of("box").value(0).value(4).toLongLong() - menu.value(3).toLongLong();
    QVERIFY2(after >= 900 && after <= 2500, qPrintable(QString::number(after)));

    bool ran = false;
    // Fields 1 and 2 of a window line are its class and title.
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
    // If the video was never confirmed, "yes" and "OK" take the installer path, which ends the
    // program. The 2500 ms close delay keeps the menu open past the check's one-second wait.
    const Run next = runKavelu(config, hasXvid ? QStringList() : QStringList{yes, "OK"},
                               KAVELU_BINARY, {{"KAVELU_CLOSE_DELAY", "2500"}});
    QCOMPARE(next.status, 0);
    // A confirmed video means the second start shows no box at all.
    QCOMPARE(next.of("box").isEmpty(), hasXvid);
    if (!hasXvid)
        QCOMPARE(next.of("box").value(0).value(1), boxes.first());
}

QTEST_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
