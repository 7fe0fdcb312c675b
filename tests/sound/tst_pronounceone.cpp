/*
 * Opens the pronunciation drill 1.1 window through the menu and checks it. The window shows one
 * word at a time and plays its recording, here taken from files written under a fresh temporary
 * lessons root. The checks cover its texts and title-bar buttons, the seeded word order and which
 * file plays for each word, and that two windows draw separate orders. They also cover how long
 * real playback lasts and how Lyt igen restarts it, and that broken recordings keep the buttons
 * quick and silent. Finally they check the end question that can open the dictation drill
 * PronounceTwo, and the data error when no recordings are found.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonfixture.h"
#include "listentwo.h"
#include "pronounceone.h"
#include "pronouncetwo.h"
#include "taskchooser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <phonon/MediaObject>

#include <cstdlib>
#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

class TestPronounceOne : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow_data();
    void showsWindow();
    void stepsThroughWords();
    void twoWindowsTwoOrders();
    void playsRecording();
    void brokenRecordingIsSilent();
    void endQuestion_data();
    void endQuestion();
    void noRecordings();

private:
    // A lessons folder whose pronunciation folder holds these recordings.
    void makeLessons(const QStringList &words, int milliseconds = 300);
    QStringList wordsShown(PronounceOne *window, int count);

    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    std::unique_ptr<DrillProbe::ModalGuard> guard;
};

void TestPronounceOne::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qApp->setQuitOnLastWindowClosed(false);
}

void TestPronounceOne::init()
{
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
    guard.reset(new DrillProbe::ModalGuard);
}

void TestPronounceOne::cleanup()
{
    DrillProbe::closeAll();
    QCOMPARE(guard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

// Writes one recording per word into pronounce/ under the temporary root, each the given number of
// milliseconds long. Callers include alla, without which the folder is passed over.
void TestPronounceOne::makeLessons(const QStringList &words, int milliseconds)
{
    for (const QString &word : words)
        QVERIFY(LessonFixture::writeWav(tmp->filePath("pronounce/" + word + ".wav"), milliseconds));
}

// Reads the word label count times, pressing next between reads but not after the last, so the end
// question is never raised.
QStringList TestPronounceOne::wordsShown(PronounceOne *window, int count)
{
    QStringList words;
    auto *label = window->findChild<QLabel *>("wordLabel");
    for (int i = 0; i < count; ++i) {
        words.append(label->text());
        if (i + 1 < count)
            button(window, "Gå til næste ord")->click();
    }
    return words;
}

void TestPronounceOne::showsWindow_data()
{
    QTest::addColumn<QString>("catalogue"); // empty: the source texts themselves
    QTest::addColumn<QStringList>("texts");
    // The word label holds HTML, so its text is compared with the h2 tags.
    const QStringList danish{"Udtaleøvelse 1.1: Gentag", "Lyt og gentag ordet.", "<h2>alla</h2>",
                             "Lyt igen", "Gå til næste ord"};
    QTest::newRow("source texts") << "" << danish;
    QTest::newRow("Danish catalogue") << "texts_da.qm" << danish;
    QTest::newRow("English catalogue")
        << "texts_en.qm"
        << QStringList{"Pronunciation drill 1.1: Repeat", "Listen and repeat the word.",
                       "<h2>alla</h2>", "Listen again", "Go to the next word"};
}

void TestPronounceOne::showsWindow()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QString(KAVELU_DEMO_LESSONS) + "/i18n/" + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    makeLessons({"alla"});
    menu->showPronounceOne();
    PronounceOne *window = openWindow<PronounceOne>();
    QVERIFY(window);
    QCOMPARE(DrillProbe::visibleTexts(window), texts);
    // The drill window keeps its minimize, maximize and close buttons.
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
}

void TestPronounceOne::stepsThroughWords()
{
    makeLessons({"a", "alla", "b", "c", "d", "e"});
    // Seed 42 with these six files gives b, d, alla, a, e, c, the same order the data shuffle
    // check expects.
    std::srand(42);
    menu->showPronounceOne();
    PronounceOne *window = openWindow<PronounceOne>();
    QVERIFY(window);

    // Each word shown plays its own recording.
    const QString folder = QDir(tmp->filePath("pronounce")).canonicalPath() + "/";
    auto *label = window->findChild<QLabel *>("wordLabel");
    for (const QString &word : QStringList{"b", "d", "alla", "a", "e", "c"}) {
        QCOMPARE(label->text(), "<h2>" + word + "</h2>");
        QCOMPARE(DrillProbe::soundFile(window), folder + word + ".wav");
        // Next is not pressed after the last word, since that would raise the end question.
        if (word != QLatin1String("c"))
            button(window, "Gå til næste ord")->click();
    }
}

void TestPronounceOne::twoWindowsTwoOrders()
{
    makeLessons({"a", "b", "c", "d", "e", "alla"});
    // Both windows draw their shuffle from the same rand() sequence one after the other. With seed
    // 7 their orders differ, while each still holds all six words.
    std::srand(7);
    menu->showPronounceOne();
    menu->showPronounceOne();
    const QList<PronounceOne *> windows = openWindows<PronounceOne>();
    QCOMPARE(windows.size(), 2);
    const QStringList first = wordsShown(windows.at(0), 6);
    const QStringList second = wordsShown(windows.at(1), 6);
    QVERIFY(first != second);
    QStringList sortedFirst = first, sortedSecond = second;
    sortedFirst.sort();
    sortedSecond.sort();
    QCOMPARE(sortedFirst, sortedSecond);
}

void TestPronounceOne::playsRecording()
{
    const int length = 800;
    makeLessons({"alla"}, length);
    menu->showPronounceOne();
    PronounceOne *window = openWindow<PronounceOne>();
    QVERIFY(window);
    Phonon::MediaObject *media = DrillProbe::media(window);
    QVERIFY(media);

    // How long each playing lasts, from the moment it starts to its end.
    QObject watch;
    QElapsedTimer sincePlaying;
    QList<qint64> played;
    // watch is the context of both connections, so they are dropped when the slot returns and the
    // lambdas stop touching these locals.
    connect(media, &Phonon::MediaObject::stateChanged, &watch, [&](Phonon::State state) {
        if (state == Phonon::PlayingState)
            sincePlaying.start();
    });
    // -1 marks a finish with no playing state seen before it.
    connect(media, &Phonon::MediaObject::finished, &watch,
            [&] { played.append(sincePlaying.isValid() ? sincePlaying.elapsed() : -1); });

    // The first word plays as soon as the window opens, and plays to its end.
    QTRY_COMPARE_WITH_TIMEOUT(played.size(), 1, 10000);
    // With 800 ms of sound, each playing must last from 700 to 1800 ms.
    QVERIFY2(played.at(0) >= length - 100 && played.at(0) <= length + 1000,
             qPrintable(QString::number(played.at(0))));
    // Compared with the plain temporary path, not a canonical one.
    QCOMPARE(DrillProbe::soundFile(window), tmp->filePath("pronounce/alla.wav"));

    // "Lyt igen" plays it again, all of it.
    button(window, "Lyt igen")->click();
    QTRY_COMPARE_WITH_TIMEOUT(played.size(), 2, 10000);
    QVERIFY2(played.at(1) >= length - 100 && played.at(1) <= length + 1000,
             qPrintable(QString::number(played.at(1))));

    // Also halfway through: it starts again from its beginning.
    button(window, "Lyt igen")->click();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, 10000);
    // After half the length, 400 ms, the sound is still going, so no second finish has come.
    QTest::qWait(length / 2);
    QCOMPARE(played.size(), 2);
    button(window, "Lyt igen")->click();
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), Phonon::PlayingState, 10000);
    // Restarted, the position is below 400 ms. The third playing is timed from the new start, with
    // a floor of 650 ms.
    QVERIFY(media->currentTime() < length / 2);
    QTRY_COMPARE_WITH_TIMEOUT(played.size(), 3, 10000);
    QVERIFY2(played.at(2) >= length - 150 && played.at(2) <= length + 1000,
             qPrintable(QString::number(played.at(2))));
}

void TestPronounceOne::brokenRecordingIsSilent()
{
    QVERIFY(LessonFixture::writeFile(tmp->filePath("pronounce/alla.wav"), ""));
    QVERIFY(LessonFixture::writeFile(tmp->filePath("pronounce/nuna.wav"), "not a sound\n"));
    // Seed 1 puts alla first and nuna second, as the label check after next shows.
    std::srand(1);
    menu->showPronounceOne();
    PronounceOne *window = openWindow<PronounceOne>();
    QVERIFY(window);
    Phonon::MediaObject *media = DrillProbe::media(window);

    // Every button answers at once; nothing waits for a sound that never comes.
    qint64 slowest = 0;
    auto press = [&](const char *text) {
        QElapsedTimer clock;
        clock.start();
        button(window, text)->click();
        slowest = qMax(slowest, clock.elapsed());
    };
    press("Lyt igen");
    QTest::qWait(500);
    // Neither the empty file nor the text file plays, even after half a second.
    QVERIFY(media->state() != Phonon::PlayingState);
    press("Gå til næste ord");
    QCOMPARE(window->findChild<QLabel *>("wordLabel")->text(), QString("<h2>nuna</h2>"));
    QTest::qWait(500);
    QVERIFY(media->state() != Phonon::PlayingState);

    BoxAnswerer boxes;
    boxes.then("Nej, tilbage til menuen");
    press("Gå til næste ord");
    QCOMPARE(boxes.seen.size(), 1);
    // With two words, the second press of next raises the end question, and after no the window is
    // no longer visible.
    QVERIFY(!window->isVisible());
    QVERIFY2(slowest < 3000, qPrintable(QString::number(slowest)));
}

void TestPronounceOne::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestPronounceOne::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    makeLessons({"alla"});
    menu->showPronounceOne();
    QPointer<PronounceOne> window = openWindow<PronounceOne>();
    QVERIFY(window);

    BoxAnswerer boxes;
    boxes.then(answer);
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.first().buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));

    // The window closes and is freed; the dictation of the same words opens on yes.
    QTRY_VERIFY(window.isNull());
    // PronounceTwo opens only on yes, and no drill 1.1 window is left in any row.
    PronounceTwo *dictation = openWindow<PronounceTwo>();
    QCOMPARE(dictation != nullptr, next);
    QCOMPARE(openWindows<PronounceOne>().size(), 0);
    QVERIFY(boxes.seen.size() == 1);
}

void TestPronounceOne::noRecordings()
{
    // alla.wav.txt has the marker's name but is no recording, so pronounce/ lacks alla.wav.
    // listening/2 gets one so that drill can open afterwards.
    QVERIFY(LessonFixture::writeFile(tmp->filePath("pronounce/alla.wav.txt"), "x"));
    QVERIFY(LessonFixture::writeWav(tmp->filePath("listening/2/alla.wav")));
    // The marker is missing, so the working folder is read: make it one without recordings.
    const QString start = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp->filePath("pronounce")));

    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showPronounceOne();
    // Restored before any check, since a failing QCOMPARE returns at once.
    QDir::setCurrent(start);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Data Error!"));
    QCOMPARE(boxes.seen.first().text, QString("Failed to read data files!"));
    QCOMPARE(openWindows<PronounceOne>().size(), 0);

    // The menu carries on and opens the next drill.
    menu->showListenTwo();
    QVERIFY(openWindow<ListenTwo>());
}

QTEST_MAIN(TestPronounceOne)
#include "tst_pronounceone.moc"
