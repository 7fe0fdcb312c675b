/*
 * Exercises the third dialogue drill, which the task chooser opens through showDialogThree, using
 * lesson files written into a fresh temporary directory for each test. It checks the window's
 * texts in Danish and English, and that neither recording plays until its button is pressed. It
 * also covers the end-of-drill box that leads on to PronounceTwo, and the error box when the
 * Greenlandic script is missing. Setup matches the other dialogue tests: a menu built on the
 * temporary directory, a ModalGuard that must record nothing unexpected, and BoxAnswerer replies
 * queued before any box appears.
 */
#include "boxanswerer.h"
#include "dialogthree.h"
#include "drill.h"
#include "drillprobe.h"
#include "lessonfixture.h"
#include "pronouncetwo.h"
#include "taskchooser.h"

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

class TestDialogThree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow();
    void showsDialogues_data();
    void showsDialogues();
    void silentUntilAsked();
    void endQuestion_data();
    void endQuestion();
    void missingScript();

private:
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    std::unique_ptr<DrillProbe::ModalGuard> modalGuard;
};

namespace
{

Phonon::MediaObject *mediaOf(QWidget *window, const char *name)
{
    // Null when the window has no media object of that name.
    return window->findChild<Phonon::MediaObject *>(name);
}

QLabel *labelOf(QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(name);
}

} // namespace

void TestDialogThree::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Keeps the application running after a drill window closes between tests.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestDialogThree::init()
{
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
    modalGuard.reset(new DrillProbe::ModalGuard);
}

void TestDialogThree::cleanup()
{
    // Windows close before the guard is checked. tmp is released after the menu that reads from
    // it.
    DrillProbe::closeAll();
    QCOMPARE(modalGuard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

void TestDialogThree::showsWindow()
{
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 1));
    menu->showDialogThree();
    DialogThree *window = openWindow<DialogThree>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Minidialog 1.3: Stil spørgsmål"));
    // Only the close hint is required here.
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(window->minimumWidth(), 250);
    // Item 0 of the layout is the instruction label.
    auto *instruction = qobject_cast<QLabel *>(window->layout()->itemAt(0)->widget());
    QCOMPARE(
        instruction->text(),
        QString("Den sidste øvelse i denne omgang er en simpel husk/oversæt-øvelse. Koncentrer "
                "dig om at huske Joralies sætninger. Formuler dem selv højt, lyt til Joralie "
                "igen og gentag til sidst hendes sætning. Du får Sanus responser serveret som "
                "lidt memoteknisk hjælp."));
    QVERIFY(instruction->wordWrap());
    // Each button is looked up by its Danish text, and a null result fails the check.
    QVERIFY(button(window, "Hør spørgsmålet"));
    QVERIFY(button(window, "Hør svaret"));
    QVERIFY(button(window, "Næste dialog"));
}

void TestDialogThree::showsDialogues_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("translated"); // the letter of the translation's texts
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("no");

    // Each row names a catalogue together with the title, translation letter and button texts it
    // should give.
    QTest::newRow("Danish") << "texts_da.qm"
                            << "Minidialog 1.3: Stil spørgsmål"
                            << "D"
                            << "Næste dialog"
                            << "Nej, tilbage til menuen";
    QTest::newRow("English") << "texts_en.qm"
                             << "Mini-dialogue 1.3: Ask questions"
                             << "E"
                             << "Next dialogue"
                             << "No, back to the menu";
}

void TestDialogThree::showsDialogues()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, title);
    QFETCH(QString, translated);
    QFETCH(QString, next);
    QFETCH(QString, no);
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 3));
    QTranslator translator;
    QVERIFY(translator.load(QString(KAVELU_DEMO_LESSONS "/i18n/") + catalogue));
    QCoreApplication::installTranslator(&translator);
    QStringList order{"1", "2", "3"};
    // The same seed before this shuffle and again before the window opens lets order predict the
    // window's sequence of the three dialogues.
    std::srand(7);
    Drill::shuffle(order);
    std::srand(7);
    menu->showDialogThree();
    // Removed before the first check, so the window's texts must already have been translated when
    // it was built.
    QCoreApplication::removeTranslator(&translator);
    QPointer<DialogThree> window = openWindow<DialogThree>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), title);

    // The question translated, its Greenlandic form in the tool tip; the
    // answer in Greenlandic.
    BoxAnswerer boxes;
    boxes.then(no);
    for (const QString &n : order) {
        // In English, dialogue 2 reads <h2>Eq2</h2> with tool tip <h2>Q2</h2>, and its answer
        // <h2>A2</h2> over <h2>Ea2</h2>.
        QCOMPARE(labelOf(window, "questionLabel")->text(), "<h2>" + translated + "q" + n + "</h2>");
        QCOMPARE(labelOf(window, "questionLabel")->toolTip(), "<h2>Q" + n + "</h2>");
        QCOMPARE(labelOf(window, "answerLabel")->text(), "<h2>A" + n + "</h2>");
        QCOMPARE(labelOf(window, "answerLabel")->toolTip(),
                 "<h2>" + translated + "a" + n + "</h2>");
        // Buttons are pressed by their translated text. The third press raises the box that is
        // answered with no.
        button(window, next)->click();
    }
    QCOMPARE(boxes.seen.size(), 1);
}

void TestDialogThree::silentUntilAsked()
{
    const int length = 800;
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 2, length));
    menu->showDialogThree();
    DialogThree *window = openWindow<DialogThree>();
    QVERIFY(window);
    Phonon::MediaObject *question = mediaOf(window, "questionMedia");
    Phonon::MediaObject *answer = mediaOf(window, "answerMedia");

    // Each dialogue is shown in silence.
    for (int dialogue = 0; dialogue < 2; ++dialogue) {
        // 600 ms of an 800 ms recording is long enough for any automatic start to show as playing.
        QTest::qWait(600);
        QVERIFY(question->state() != Phonon::PlayingState);
        QVERIFY(answer->state() != Phonon::PlayingState);
        // Only the first dialogue is left with Next, so the loop checks both dialogues.
        if (dialogue == 0)
            button(window, "Næste dialog")->click();
    }

    // Only the buttons play, each its own recording.
    QSignalSpy questionFinished(question, SIGNAL(finished()));
    button(window, "Hør spørgsmålet")->click();
    QTRY_COMPARE_WITH_TIMEOUT(question->state(), Phonon::PlayingState, 15000);
    // The question button leaves the answer silent.
    QVERIFY(answer->state() != Phonon::PlayingState);
    QVERIFY(questionFinished.wait(length + 15000));
    // This spy is made only after the question has ended, so it counts the answer's own finish.
    QSignalSpy answerFinished(answer, SIGNAL(finished()));
    button(window, "Hør svaret")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answer->state(), Phonon::PlayingState, 15000);
    QVERIFY(answerFinished.wait(length + 15000));
}

void TestDialogThree::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    // Escape declines, the same as no.
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestDialogThree::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 1));
    // A recording for PronounceTwo, which the yes row expects to open.
    QVERIFY(LessonFixture::writeWav(tmp->filePath("pronounce/alla.wav")));
    menu->showDialogThree();
    QPointer<DialogThree> window = openWindow<DialogThree>();
    QVERIFY(window);

    // The next step is the dictation of lesson 1.
    BoxAnswerer boxes;
    boxes.then(answer);
    button(window, "Næste dialog")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QTRY_VERIFY(window.isNull());
    // Only yes opens PronounceTwo.
    QCOMPARE(openWindow<PronounceTwo>() != nullptr, next);
}

void TestDialogThree::missingScript()
{
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 3));
    // Without the Greenlandic script the drill window must not open.
    QVERIFY(QFile::remove(tmp->filePath("dialogue/greenlandic.txt")));

    BoxAnswerer boxes;
    // Queued before showDialogThree, during which the box appears.
    boxes.then("OK");
    menu->showDialogThree();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Missing Data!"));
    QCOMPARE(boxes.seen.first().text, QString("Could not find ./dialogue/greenlandic.txt"));
    QCOMPARE(openWindows<DialogThree>().size(), 0);
}

QTEST_MAIN(TestDialogThree)
#include "tst_dialogthree.moc"
