/*
 * Exercises the second dialogue drill, which the task chooser opens through showDialogTwo, using
 * lesson files written afresh into a temporary directory for each test. It checks the window's
 * texts in Danish and English. It checks that the question plays as soon as the window opens while
 * the answer waits for its button. It also covers the end box leading on to DialogThree and the
 * error for a missing recording. The shared setup builds the menu on the temporary directory, and
 * each test must end with the ModalGuard's unexpected list empty.
 */
#include "boxanswerer.h"
#include "dialogthree.h"
#include "dialogtwo.h"
#include "drill.h"
#include "drillprobe.h"
#include "lessonfixture.h"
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

class TestDialogTwo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow();
    void showsDialogues_data();
    void showsDialogues();
    void playsQuestionAtOnce();
    void endQuestion_data();
    void endQuestion();
    void missingRecording();

private:
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    std::unique_ptr<DrillProbe::ModalGuard> modalGuard;
};

namespace
{

Phonon::MediaObject *mediaOf(QWidget *window, const char *name)
{
    // Null when no media object of that name exists.
    return window->findChild<Phonon::MediaObject *>(name);
}

QLabel *labelOf(QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(name);
}

} // namespace

void TestDialogTwo::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Keeps the application alive when a drill window closes.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestDialogTwo::init()
{
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
    modalGuard.reset(new DrillProbe::ModalGuard);
}

void TestDialogTwo::cleanup()
{
    // Windows close before the guard is checked. tmp goes after the menu built on its path.
    DrillProbe::closeAll();
    QCOMPARE(modalGuard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

void TestDialogTwo::showsWindow()
{
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 1));
    menu->showDialogTwo();
    DialogTwo *window = openWindow<DialogTwo>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Minidialog 1.2: Giv respons"));
    // Only the close hint is required.
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(window->minimumWidth(), 250);
    auto *instruction = qobject_cast<QLabel *>(window->layout()->itemAt(0)->widget());
    QCOMPARE(instruction->text(),
             QString("Anden øvelse er lidt vanskeligere, for nu er der også lidt indhold med i "
                     "spillet. Du får først Joralies sætninger som du så skal give et fornuftigt "
                     "respons på!"));
    QVERIFY(instruction->wordWrap());
    // Buttons are looked up by their Danish texts, and a null result fails.
    QVERIFY(button(window, "Hør spørgsmålet"));
    QVERIFY(button(window, "Hør svaret"));
    QVERIFY(button(window, "Næste dialog"));
}

void TestDialogTwo::showsDialogues_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("translated"); // the letter of the translation's texts
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("no");

    // Each row gives a catalogue with the title, translation letter and button texts expected from
    // it.
    QTest::newRow("Danish") << "texts_da.qm"
                            << "Minidialog 1.2: Giv respons"
                            << "D"
                            << "Næste dialog"
                            << "Nej, tilbage til menuen";
    QTest::newRow("English") << "texts_en.qm"
                             << "Mini-dialogue 1.2: Respond"
                             << "E"
                             << "Next dialogue"
                             << "No, back to the menu";
}

void TestDialogTwo::showsDialogues()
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
    // Seeding 7 before this shuffle and again before the window opens makes order match the
    // window's own sequence.
    std::srand(7);
    Drill::shuffle(order);
    std::srand(7);
    menu->showDialogTwo();
    // The texts must have been translated when the window was built, since the translator is
    // already gone.
    QCoreApplication::removeTranslator(&translator);
    QPointer<DialogTwo> window = openWindow<DialogTwo>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), title);

    // The Greenlandic question, the answer translated; its Greenlandic form
    // waits in the tool tip.
    BoxAnswerer boxes;
    boxes.then(no);
    for (const QString &n : order) {
        // In Danish, dialogue 1 shows <h2>Q1</h2> with tool tip <h2>Dq1</h2>, and the answer
        // <h2>Da1</h2> over <h2>A1</h2>.
        QCOMPARE(labelOf(window, "questionLabel")->text(), "<h2>Q" + n + "</h2>");
        QCOMPARE(labelOf(window, "questionLabel")->toolTip(),
                 "<h2>" + translated + "q" + n + "</h2>");
        QCOMPARE(labelOf(window, "answerLabel")->text(), "<h2>" + translated + "a" + n + "</h2>");
        QCOMPARE(labelOf(window, "answerLabel")->toolTip(), "<h2>A" + n + "</h2>");
        button(window, next)->click();
    }
    // Only the press past the third dialogue raises the box.
    QCOMPARE(boxes.seen.size(), 1);
}

void TestDialogTwo::playsQuestionAtOnce()
{
    const int length = 800;
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 2, length));
    menu->showDialogTwo();
    DialogTwo *window = openWindow<DialogTwo>();
    QVERIFY(window);
    Phonon::MediaObject *question = mediaOf(window, "questionMedia");
    Phonon::MediaObject *answer = mediaOf(window, "answerMedia");
    QTRY_COMPARE_WITH_TIMEOUT(question->state(), Phonon::PlayingState, 15000);
    // The answer stays silent until its button is pressed.
    QVERIFY(answer->state() != Phonon::PlayingState);

    // The answer plays on its button, while the question still sounds.
    QSignalSpy answerFinished(answer, SIGNAL(finished()));
    button(window, "Hør svaret")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answer->state(), Phonon::PlayingState, 15000);
    // With 800 ms recordings, this waits up to 15.8 seconds for the answer's end.
    QVERIFY(answerFinished.wait(length + 15000));
}

void TestDialogTwo::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    // Closing the box through its title bar declines, the same as no.
    QTest::newRow("the box's close button") << BoxAnswerer::closeBox << false;
}

void TestDialogTwo::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 1));
    menu->showDialogTwo();
    QPointer<DialogTwo> window = openWindow<DialogTwo>();
    QVERIFY(window);

    BoxAnswerer boxes;
    boxes.then(answer);
    button(window, "Næste dialog")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QTRY_VERIFY(window.isNull());
    // Only yes leads on to the third dialogue drill.
    QCOMPARE(openWindow<DialogThree>() != nullptr, next);
}

void TestDialogTwo::missingRecording()
{
    QVERIFY(LessonFixture::writeDialogues(tmp->path(), 3));
    // The second dialogue loses its answer recording while its texts remain.
    QVERIFY(QFile::remove(tmp->filePath("dialogue/2 A.wav")));

    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showDialogTwo();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Missing Data!"));
    // The message names only the missing file, not its folder.
    QCOMPARE(boxes.seen.first().text, QString("Sound file '2 A.wav' missing from data folder."));
    // No window opens, even though the other dialogues are complete.
    QCOMPARE(openWindows<DialogTwo>().size(), 0);
}

QTEST_MAIN(TestDialogTwo)
#include "tst_dialogtwo.moc"
