/*
 * Opens the listening drill 1.2 window through the menu, using recordings in a fresh temporary
 * lessons folder, and checks it. The drill asks whether a word holds a lower-case r. It checks the
 * texts in three catalogues, each verdict, and that broken recordings neither block buttons nor
 * play. It also checks the data error when the folder is missing, the end question that can open
 * drill 1.3, and a full pass through the demo lessons. init gives each slot its own folder, menu
 * and modal guard, and cleanup fails the slot if the guard listed an unexpected box.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonfixture.h"
#include "listenthree.h"
#include "listentwo.h"
#include "taskchooser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <phonon/MediaObject>

#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

namespace
{

// Exact label HTML after a right answer, naming the word taken from the file name before its first
// dot.
QString rightVerdict(const QString &word)
{
    return "<center><span style='color: darkgreen;'><b>Korrekt!\nOrdet var: " + word +
           "</b></span></center>";
}

// A wrong answer names no word, and this text is compared character for character.
const QString wrongVerdict =
    "<center><span style='color: darkred;'><b>Ikke korrekt.\nPrøv igen...</b></span></center>";

} // namespace

class TestListenTwo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow_data();
    void showsWindow();
    void answers_data();
    void answers();
    void brokenRecordings();
    void noRecordings();
    void demoLessons();
    void endQuestion_data();
    void endQuestion();

private:
    // This drill's folder inside the temporary root. The trailing slash lets callers append a file
    // name directly.
    QString folder() const { return tmp->filePath("listening/2/"); }

    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    std::unique_ptr<DrillProbe::ModalGuard> guard;
};

void TestListenTwo::initTestCase()
{
    // Test mode keeps QStandardPaths in test locations. Keeping the application alive after its
    // last window closes lets slots close drill windows freely.
    QStandardPaths::setTestModeEnabled(true);
    qApp->setQuitOnLastWindowClosed(false);
}

void TestListenTwo::init()
{
    // A new root per slot keeps one row's recordings out of the next row.
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
    guard.reset(new DrillProbe::ModalGuard);
}

void TestListenTwo::cleanup()
{
    // Windows close before the guard is read, so boxes raised while closing are counted. The menu
    // goes before the folder it was given.
    DrillProbe::closeAll();
    QCOMPARE(guard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

void TestListenTwo::showsWindow_data()
{
    QTest::addColumn<QString>("catalogue"); // empty: the source texts themselves
    QTest::addColumn<QStringList>("texts");
    // Compared exactly and in order, the double space in the title included.
    const QStringList danish{"Lydøvelse  1.2: r eller ikke r",
                             "Lyt og svar om ordet indeholder 'r' eller ej.",
                             "Lyt igen",
                             "Har ikke r",
                             "Har r",
                             "Gå til næste ord"};
    QTest::newRow("source texts") << "" << danish;
    QTest::newRow("Danish catalogue") << "texts_da.qm" << danish;
    QTest::newRow("English catalogue")
        << "texts_en.qm"
        << QStringList{"Listening drill 1.2: r or no r",
                       "Listen and answer whether the word contains 'r' or not.",
                       "Listen again",
                       "Has no r",
                       "Has r",
                       "Go to the next word"};
}

void TestListenTwo::showsWindow()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);
    QTranslator translator;
    // QTranslator removes itself when destroyed, so the catalogue applies only within this slot.
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QString(KAVELU_DEMO_LESSONS) + "/i18n/" + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // alla.wav lets the drill find its folder, as endQuestion relies on. One recording is enough
    // to open the window.
    QVERIFY(LessonFixture::writeWav(folder() + "alla.wav"));
    menu->showListenTwo();
    ListenTwo *window = openWindow<ListenTwo>();
    QVERIFY(window);
    QCOMPARE(DrillProbe::visibleTexts(window), texts);
    QCOMPARE(window->minimumWidth(), 230);
}

void TestListenTwo::answers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");

    // Only a lower-case r before the first dot counts. aaRa and ARNAQ count as having no r, and so
    // does nuna.r.wav, whose r lies after the dot. ARNAQ.WAV must also be listed to be reached, so
    // the extension is matched without regard to case.
    QTest::newRow("alla: no r") << "alla.wav"
                                << "Har ikke r" << rightVerdict("alla");
    QTest::newRow("alla: r") << "alla.wav"
                             << "Har r" << wrongVerdict;
    QTest::newRow("arnaq: r") << "arnaq.wav"
                              << "Har r" << rightVerdict("arnaq");
    QTest::newRow("arnaq: no r") << "arnaq.wav"
                                 << "Har ikke r" << wrongVerdict;
    QTest::newRow("an upper-case R is no r") << "aaRa.wav"
                                             << "Har ikke r" << rightVerdict("aaRa");
    QTest::newRow("ARNAQ.WAV is listed, and has no r") << "ARNAQ.WAV"
                                                       << "Har ikke r" << rightVerdict("ARNAQ");
    QTest::newRow("ta.ta.wav is the word ta") << "ta.ta.wav"
                                              << "Har ikke r" << rightVerdict("ta");
    QTest::newRow("r after the first dot does not count") << "nuna.r.wav"
                                                          << "Har r" << wrongVerdict;
}

void TestListenTwo::answers()
{
    QFETCH(QString, file);
    QFETCH(QString, answer);
    QFETCH(QString, verdict);

    // The folder's alla.wav is written even when the row names another file. The verdict label
    // must be shown, not only filled.
    QVERIFY(LessonFixture::writeWav(folder() + "alla.wav"));
    QVERIFY(LessonFixture::writeWav(folder() + file));
    menu->showListenTwo();
    ListenTwo *window = openWindow<ListenTwo>();
    QVERIFY(window);
    QVERIFY(DrillProbe::stepTo(window, file));
    button(window, answer)->click();
    QCOMPARE(DrillProbe::verdictLabel(window)->text(), verdict);
    QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
}

void TestListenTwo::brokenRecordings()
{
    // A recording of 0 bytes, a text, a folder: the drill stays usable and silent.
    QVERIFY(LessonFixture::writeFile(folder() + "alla.wav", ""));
    // alla.wav is empty yet still present, arnaq.wav is text only, and nuna.wav is a folder.
    QVERIFY(LessonFixture::writeFile(folder() + "arnaq.wav", "RIFF but no sound\n"));
    QVERIFY(QDir().mkpath(folder() + "nuna.wav"));
    menu->showListenTwo();
    QPointer<ListenTwo> window = openWindow<ListenTwo>();
    QVERIFY(window);
    // The window's Phonon object, read to confirm that nothing plays.
    Phonon::MediaObject *media = DrillProbe::media(window);

    // Every button answers at once; nothing waits for a sound that never comes.
    qint64 slowest = 0;
    // press times one click, and slowest keeps the longest, which must stay under 3000 ms.
    auto press = [&](const char *text) {
        QElapsedTimer clock;
        clock.start();
        button(window, text)->click();
        slowest = qMax(slowest, clock.elapsed());
    };
    // Three passes for the three entries. The end question comes only on the fourth press of next,
    // so the folder named nuna.wav counts as an item too.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            press("Gå til næste ord");
        press("Lyt igen");
        press("Har r");
        QVERIFY(DrillProbe::verdictLabel(window)->isVisible());
        // Waiting 300 ms gives any playback time to start before its state is read.
        QTest::qWait(300);
        QVERIFY(media->state() != Phonon::PlayingState);
    }
    BoxAnswerer boxes;
    boxes.then("Nej, tilbage til menuen");
    press("Gå til næste ord");
    QCOMPARE(boxes.seen.size(), 1);
    QTRY_VERIFY(window.isNull());
    QVERIFY2(slowest < 3000, qPrintable(QString::number(slowest)));
}

void TestListenTwo::noRecordings()
{
    // The marker is in no lessons folder, and the working folder has no recordings.
    QVERIFY(LessonFixture::writeWav(tmp->filePath("listening/3/ateq.wav")));
    // The working folder becomes an empty temporary folder, so the fallback finds no recordings
    // either.
    QTemporaryDir work;
    const QString start = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showListenTwo();
    // Restored before any check, since a failing QCOMPARE returns at once.
    QDir::setCurrent(start);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Data Error!"));
    QCOMPARE(boxes.seen.first().text, QString("Failed to read data files!"));
    QCOMPARE(openWindows<ListenTwo>().size(), 0);

    // Drill 1.3 still opens from the same menu after the failure.
    menu->showListenThree();
    QVERIFY(openWindow<ListenThree>());
}

void TestListenTwo::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    // Escape counts as no, so drill 1.3 does not open.
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestListenTwo::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    // A folder that holds only its marker: one item, then the end question.
    QVERIFY(LessonFixture::writeWav(folder() + "alla.wav"));
    // Drill 1.3 gets its recording so the yes row can open it.
    QVERIFY(LessonFixture::writeWav(tmp->filePath("listening/3/ateq.wav")));
    menu->showListenTwo();
    QPointer<ListenTwo> window = openWindow<ListenTwo>();
    QVERIFY(window);

    BoxAnswerer boxes;
    boxes.then(answer);
    // One recording means the first press of next ends the drill.
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.first().buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    // The window is deleted, not just hidden. On yes only, drill 1.3 starts on ateq.wav by its
    // canonical path.
    QTRY_VERIFY(window.isNull());
    ListenThree *listenThree = openWindow<ListenThree>();
    QCOMPARE(listenThree != nullptr, next);
    if (listenThree)
        QCOMPARE(DrillProbe::soundFile(listenThree),
                 QDir(tmp->filePath("listening/3")).canonicalPath() + "/ateq.wav");
}

void TestListenTwo::demoLessons()
{
    // The demo recordings are named so that both answers come up.
    TaskChooser demo(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}}, nullptr);
    demo.showListenTwo();
    QPointer<ListenTwo> window = openWindow<ListenTwo>();
    QVERIFY(window);
    // A real demo recording starts playing on its own once the window opens.
    QTRY_COMPARE(DrillProbe::media(window)->state(), Phonon::PlayingState);
    QMap<QString, int> rightAnswers;
    // Every word once, then the end question.
    BoxAnswerer boxes;
    boxes.then("Nej, tilbage til menuen");
    QSet<QString> words;
    // The loop ends when the end question closes the window, and the cap of 50 distinct files
    // stops it otherwise. Both answers are tried on the same word, since answering does not move
    // on.
    while (window && window->isVisible() && words.size() < 50) {
        words.insert(DrillProbe::soundFile(window));
        for (const char *answer : {"Har ikke r", "Har r"}) {
            button(window, answer)->click();
            if (DrillProbe::verdictLabel(window)->text().contains("Korrekt!"))
                ++rightAnswers[answer];
        }
        button(window, "Gå til næste ord")->click();
    }
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(words.size() >= 6);
    QVERIFY(words.contains(QDir(KAVELU_DEMO_LESSONS "/listening/2").canonicalPath() + "/alla.wav"));
    // Each answer must be right for at least three demo words.
    QVERIFY(rightAnswers.value("Har ikke r") >= 3);
    QVERIFY(rightAnswers.value("Har r") >= 3);
}

QTEST_MAIN(TestListenTwo)
#include "tst_listentwo.moc"
