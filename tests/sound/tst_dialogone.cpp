/*
 * Exercises the first dialogue drill window, which the task chooser opens through showDialogOne,
 * using lesson files that LessonFixture writes into a fresh temporary directory for each test.
 * Each test builds a menu on that directory in init and drives the window through its buttons. It
 * then checks the labels, the tool tips and the two Phonon media objects, found by object name.
 * Message boxes get their replies queued in advance by a BoxAnswerer, whose seen list the tests
 * count, and the ModalGuard must end each test with no unexpected entries. Timing checks allow a
 * small margin below the recording length, and each wait for playback allows 15 seconds.
 */
#include "boxanswerer.h"
#include "dialogone.h"
#include "dialogtwo.h"
#include "drill.h"
#include "drillprobe.h"
#include "lessonfixture.h"
#include "listentwo.h"
#include "taskchooser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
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

class TestDialogOne : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow();
    void showsDialogues();
    void languages_data();
    void languages();
    void playsQuestionAtOnce();
    void bothRecordingsTogether();
    void replayRestarts();
    void endQuestion_data();
    void endQuestion();
    void missingData();
    void demoLessons();

private:
    // Recreated in init for every test function, so no lesson files carry over from one test to
    // the next.
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    std::unique_ptr<DrillProbe::ModalGuard> modalGuard;
};

namespace
{

Phonon::MediaObject *mediaOf(QWidget *window, const char *name)
{
    // findChild gives null when the window holds no media object of that name.
    return window->findChild<Phonon::MediaObject *>(name);
}

// Reduces the current source to a bare file name such as "3 Q.wav", so the tests need not know the
// temporary directory's path.
QString sourceOf(QWidget *window, const char *name)
{
    return QFileInfo(mediaOf(window, name)->currentSource().url().toLocalFile()).fileName();
}

QLabel *labelOf(QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(name);
}

// The layout from top to bottom: labels by name or text, buttons by text,
// spacings by height.
QStringList layoutOf(QWidget *window)
{
    QStringList items;
    QLayout *layout = window->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // Only spacers, push buttons and labels are listed, and any other layout item is skipped.
        if (item->spacerItem())
            items << "spacing " + QString::number(item->spacerItem()->sizeHint().height());
        else if (auto *button = qobject_cast<QPushButton *>(item->widget()))
            items << button->text();
        else if (auto *label = qobject_cast<QLabel *>(item->widget()))
            items << (label->objectName().isEmpty() ? "label" : label->objectName());
    }
    return items;
}

} // namespace

void TestDialogOne::initTestCase()
{
    // Qt's test mode points the writable standard locations at test directories, so anything
    // written through QStandardPaths stays out of real user folders.
    QStandardPaths::setTestModeEnabled(true);
    // Without this, closing the last drill window would quit the application in the middle of the
    // run.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestDialogOne::init()
{
    tmp.reset(new QTemporaryDir);
    // The menu reads its lessons only from this test's temporary directory.
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
    modalGuard.reset(new DrillProbe::ModalGuard);
}

void TestDialogOne::cleanup()
{
    // Windows are closed before the guard is checked and before menu and tmp are destroyed. tmp
    // goes last, so the directory outlives the menu built on its path.
    DrillProbe::closeAll();
    QCOMPARE(modalGuard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

void TestDialogOne::showsWindow()
{
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 2));
    menu->showDialogOne();
    DialogOne *window = openWindow<DialogOne>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Minidialog 1.1: Gentag"));
    // All three title bar buttons must be set, not only close.
    for (Qt::WindowType hint :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        QVERIFY(window->windowFlags() & hint);
    QCOMPARE(window->minimumWidth(), 250);
    // "spacing 15" is a spacer's height hint. The unnamed instruction shows as plain "label",
    // while the two dialogue labels appear by object name.
    QCOMPARE(layoutOf(window),
             (QStringList{"label", "spacing 15", "questionLabel", "Hør spørgsmålet", "answerLabel",
                          "Hør svaret", "spacing 15", "Næste dialog"}));

    // Item 0 is the unnamed instruction label that layoutOf lists first.
    auto *instruction = qobject_cast<QLabel *>(window->layout()->itemAt(0)->widget());
    QCOMPARE(instruction->text(),
             QString("I denne første øvelse skal du udelukkende koncentrere dig om udtale. Du skal "
                     "blot gentage Joralies og Sanus sætninger præcis som de er. Du kan pege på "
                     "teksterne for at se dem oversat."));
    QVERIFY(instruction->wordWrap());
    // The dialogue lines stay unwrapped, unlike the instruction.
    QVERIFY(!labelOf(window, "questionLabel")->wordWrap());
    QVERIFY(!labelOf(window, "answerLabel")->wordWrap());
}

void TestDialogOne::showsDialogues()
{
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 4));
    QStringList order{"1", "2", "3", "4"};
    // The test relies on Drill::shuffle giving the same order from the same seed. Shuffling here
    // after seeding 42, and seeding 42 again before the window opens, predicts the order in which
    // the window shows the four dialogues.
    std::srand(42);
    Drill::shuffle(order);
    std::srand(42);
    menu->showDialogOne();
    QPointer<DialogOne> window = openWindow<DialogOne>();
    QVERIFY(window);

    // The whole dialogue in Greenlandic, the translation in the tool tips.
    BoxAnswerer boxes;
    // Queued before the loop because the end box appears on the last Next press. Answering no
    // makes the window go away.
    boxes.then("Nej, tilbage til menuen");
    for (const QString &n : order) {
        // For dialogue n the fixture gives texts Qn and An with translations Dqn and Dan, and
        // recordings "n Q.wav" and "n A.wav". For example, n = 3 shows <h2>Q3</h2> and plays 3
        // Q.wav.
        QCOMPARE(labelOf(window, "questionLabel")->text(), "<h2>Q" + n + "</h2>");
        QCOMPARE(labelOf(window, "questionLabel")->toolTip(), "<h2>Dq" + n + "</h2>");
        QCOMPARE(labelOf(window, "answerLabel")->text(), "<h2>A" + n + "</h2>");
        QCOMPARE(labelOf(window, "answerLabel")->toolTip(), "<h2>Da" + n + "</h2>");
        QCOMPARE(sourceOf(window, "questionMedia"), n + " Q.wav");
        QCOMPARE(sourceOf(window, "answerMedia"), n + " A.wav");
        button(window, "Næste dialog")->click();
    }
    // Four presses raise exactly one box, on the fourth. The earlier presses only move on.
    QCOMPARE(boxes.seen.size(), 1);
    // The QPointer turns null once the window is deleted, which QTRY_VERIFY waits for after the no
    // answer.
    QTRY_VERIFY(window.isNull());
}

void TestDialogOne::languages_data()
{
    // Each row pairs a catalogue in the demo lessons' i18n folder with the title, first tool tip
    // and button texts it should produce.
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QStringList>("buttons");

    QTest::newRow("Danish") << "texts_da.qm"
                            << "Minidialog 1.1: Gentag"
                            << "<h2>Dq1</h2>"
                            << QStringList{"Hør spørgsmålet", "Hør svaret", "Næste dialog"};
    QTest::newRow("English") << "texts_en.qm"
                             << "Mini-dialogue 1.1: Repeat"
                             << "<h2>Eq1</h2>"
                             << QStringList{"Hear the question", "Hear the answer",
                                            "Next dialogue"};
}

void TestDialogOne::languages()
{
    // The catalogue names the translation file of its language.
    QFETCH(QString, catalogue);
    QFETCH(QString, title);
    QFETCH(QString, toolTip);
    QFETCH(QStringList, buttons);
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 1));
    QTranslator translator;
    QVERIFY(translator.load(QString(KAVELU_DEMO_LESSONS "/i18n/") + catalogue));
    QCoreApplication::installTranslator(&translator);

    menu->showDialogOne();
    DialogOne *window = openWindow<DialogOne>();
    // The translator is removed as soon as the window exists, so the checks below pass only if the
    // texts were translated while the window was built.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(labelOf(window, "questionLabel")->toolTip(), toolTip);
    QStringList texts;
    // Button texts are compared in the order findChildren returns them.
    for (QPushButton *b : window->findChildren<QPushButton *>())
        texts.append(b->text());
    QCOMPARE(texts, buttons);
}

void TestDialogOne::playsQuestionAtOnce()
{
    // Length in milliseconds of every fixture recording.
    const int length = 800;
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 2, length));
    QElapsedTimer clock;
    clock.start();
    menu->showDialogOne();
    DialogOne *window = openWindow<DialogOne>();
    QVERIFY(window);
    Phonon::MediaObject *question = mediaOf(window, "questionMedia");
    Phonon::MediaObject *answer = mediaOf(window, "answerMedia");
    // The spy is created before any waiting, so a finished signal that arrives while polling for
    // the playing state is not lost.
    QSignalSpy finished(question, SIGNAL(finished()));

    QTRY_COMPARE_WITH_TIMEOUT(question->state(), Phonon::PlayingState, 15000);
    // Only the question starts on its own. The answer waits for its button.
    QVERIFY(answer->state() != Phonon::PlayingState);
    QVERIFY(finished.wait(length + 15000));
    // The clock started before the window opened. With 800 ms recordings, at least 700 ms must
    // have passed by the first finish, which allows 100 ms of slack.
    QVERIFY(clock.elapsed() >= length - 100);
    QVERIFY(answer->state() != Phonon::PlayingState);

    // The next dialogue's question plays as it is shown.
    button(window, "Næste dialog")->click();
    // The pointer fetched earlier is polled again, so the window must reuse its questionMedia
    // object for the next dialogue.
    QTRY_COMPARE_WITH_TIMEOUT(question->state(), Phonon::PlayingState, 15000);
}

void TestDialogOne::bothRecordingsTogether()
{
    // Long enough for the answer to start while the question still sounds.
    const int length = 4000;
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 1, length));
    menu->showDialogOne();
    DialogOne *window = openWindow<DialogOne>();
    QVERIFY(window);
    Phonon::MediaObject *question = mediaOf(window, "questionMedia");
    Phonon::MediaObject *answer = mediaOf(window, "answerMedia");
    QTRY_COMPARE_WITH_TIMEOUT(question->state(), Phonon::PlayingState, 15000);

    QSignalSpy answerFinished(answer, SIGNAL(finished()));
    QElapsedTimer clock;
    clock.start();
    button(window, "Hør svaret")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answer->state(), Phonon::PlayingState, 15000);
    // With 4000 ms recordings the question is still sounding when the answer starts, so both
    // report playing at once.
    QCOMPARE(question->state(), Phonon::PlayingState);
    QVERIFY(answerFinished.wait(length + 15000));
    // At least 3900 ms from the click to the answer's end shows it played in full.
    QVERIFY(clock.elapsed() >= length - 100);
}

void TestDialogOne::replayRestarts()
{
    const int length = 2400;
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 1, length));
    menu->showDialogOne();
    DialogOne *window = openWindow<DialogOne>();
    QVERIFY(window);
    Phonon::MediaObject *question = mediaOf(window, "questionMedia");
    QTRY_COMPARE_WITH_TIMEOUT(question->state(), Phonon::PlayingState, 15000);
    // Waits 1200 ms into a 2400 ms recording. The check only requires playback to have reached 600
    // ms.
    QTest::qWait(length / 2);
    QVERIFY(question->currentTime() >= length / 4);

    QSignalSpy finished(question, SIGNAL(finished()));
    QElapsedTimer clock;
    clock.start();
    button(window, "Hør spørgsmålet")->click();
    // Played from its beginning: the whole recording still lies ahead.
    QVERIFY(finished.wait(length + 15000));
    QCOMPARE(finished.count(), 1);
    // Continuing from the middle would finish after roughly 1200 ms. Needing at least 2250 ms
    // after the click, with a single finished signal, shows the click restarted the recording.
    QVERIFY(clock.elapsed() >= length - 150);
}

void TestDialogOne::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    // next says whether DialogTwo should be open afterwards. Escape counts as declining.
    QTest::addColumn<bool>("next");
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestDialogOne::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 1));
    menu->showDialogOne();
    QPointer<DialogOne> window = openWindow<DialogOne>();
    QVERIFY(window);

    // With one dialogue the question comes on the first press, not before.
    BoxAnswerer boxes;
    boxes.then(answer);
    button(window, "Næste dialog")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.first().buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    QTRY_VERIFY(window.isNull());
    // Only yes leads on to the second dialogue drill.
    QCOMPARE(openWindow<DialogTwo>() != nullptr, next);
}

void TestDialogOne::missingData()
{
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 2));
    // Without the Danish texts the drill cannot open. The recording under listening/2 is for the
    // ListenTwo window opened at the end.
    QVERIFY(QFile::remove(tmp->filePath("dialogue/danish.txt")));
    QVERIFY(LessonFixture::writeWav(tmp->filePath("listening/2/alla.wav")));

    BoxAnswerer boxes;
    // The box appears while showDialogOne runs, so its reply must be queued first.
    boxes.then("OK");
    menu->showDialogOne();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Missing Data!"));
    // The message gives the path relative to the lesson folder, not the temporary directory.
    QCOMPARE(boxes.seen.first().text, QString("Could not find ./dialogue/danish.txt"));
    QCOMPARE(openWindows<DialogOne>().size(), 0);

    // The menu carries on.
    menu->showListenTwo();
    QVERIFY(openWindow<ListenTwo>());
}

void TestDialogOne::demoLessons()
{
    // The generated lessons: at least five dialogues, each with its texts and
    // its two recordings.
    TaskChooser demo(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}}, nullptr);
    demo.showDialogOne();
    QPointer<DialogOne> window = openWindow<DialogOne>();
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(mediaOf(window, "questionMedia")->state(), Phonon::PlayingState,
                              15000);

    QSet<QString> questions;
    BoxAnswerer boxes;
    boxes.then("Nej, tilbage til menuen");
    // At most 50 presses, so a lesson that never ends cannot loop forever. The loop also stops
    // once the window is deleted or hidden.
    for (int step = 0; step < 50 && window && window->isVisible(); ++step) {
        const QString question = labelOf(window, "questionLabel")->text();
        questions.insert(question);
        // Each text must be longer than the nine characters of an empty <h2></h2>.
        QVERIFY(question.size() > QString("<h2></h2>").size());
        QVERIFY(labelOf(window, "answerLabel")->text().size() > QString("<h2></h2>").size());
        QVERIFY(labelOf(window, "questionLabel")->toolTip().size() > QString("<h2></h2>").size());
        // Each recording must be over 1000 bytes, more than an empty or truncated file.
        for (const char *media : {"questionMedia", "answerMedia"})
            QVERIFY(QFileInfo(mediaOf(window, media)->currentSource().url().toLocalFile()).size() >
                    1000);
        button(window, "Næste dialog")->click();
    }
    QCOMPARE(boxes.seen.size(), 1);
    // At least five distinct questions, counted by their label texts.
    QVERIFY(questions.size() >= 5);
}

QTEST_MAIN(TestDialogOne)
#include "tst_dialogone.moc"
