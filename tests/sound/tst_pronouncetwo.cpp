/*
 * Drives the PronounceTwo dictation window through the TaskChooser menu, then checks its texts,
 * verdicts, focus and message boxes in Danish and English. Each test gets a fresh temporary lesson
 * folder and menu from init. It writes the WAV files it needs into pronounce/ through open, and
 * clicks buttons found by their visible text through DrillProbe. Message boxes are answered in
 * advance with BoxAnswerer, since they block the click that opens them. cleanup closes every
 * window and fails the test if the ModalGuard saw a box that no answer was queued for.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonfixture.h"
#include "pronouncetwo.h"
#include "taskchooser.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cstdlib>
#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

namespace
{

// Exact markup of the verdict label, compared as whole strings. Any change to its colour, tags or
// wording in the window breaks these tests.
const QString rightVerdict =
    "<center><span style='color: darkgreen;'><b>Korrekt!</b></span></center>";
const QString wrongVerdict =
    "<center><span style='color: darkred;'><b>Ikke korrekt.\nPrøv igen...</b></span></center>";

} // namespace

class TestPronounceTwo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow_data();
    void showsWindow();
    void judges_data();
    void judges();
    void nextWordClearsTheAnswer();
    void giveUp_data();
    void giveUp();
    void inEnglish();
    void endQuestion_data();
    void endQuestion();

private:
    // Opens the drill on the marker's recording alla and these words.
    PronounceTwo *open(const QStringList &words);
    // Steps on until the word plays.
    bool showWord(PronounceTwo *window, const QString &word);

    // Owns the lesson folder of one test. It is reset after menu in cleanup, so the folder is
    // removed only once the menu that points at it is gone.
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    // Records message boxes that opened with no queued answer. cleanup requires its list to be
    // empty.
    std::unique_ptr<DrillProbe::ModalGuard> guard;
};

void TestPronounceTwo::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so nothing the drill stores there lands
    // in the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    // Closing a drill window must not end the application between test functions.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestPronounceTwo::init()
{
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->path()}}, nullptr));
    guard.reset(new DrillProbe::ModalGuard);
}

void TestPronounceTwo::cleanup()
{
    // Windows are closed before the guard is checked, so a box raised while closing still counts
    // as unexpected.
    DrillProbe::closeAll();
    QCOMPARE(guard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

PronounceTwo *TestPronounceTwo::open(const QStringList &words)
{
    // The recording alla is always written first. Any failed write returns nullptr, so the
    // caller's QVERIFY(window) fails, not a later step.
    for (const QString &word : QStringList{"alla"} + words)
        if (!LessonFixture::writeWav(tmp->filePath("pronounce/" + word + ".wav")))
            return nullptr;
    menu->showPronounceTwo();
    PronounceTwo *window = openWindow<PronounceTwo>();
    // The window must be active before the tests compare QApplication::focusWidget().
    if (window && !QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

bool TestPronounceTwo::showWord(PronounceTwo *window, const QString &word)
{
    // Gives up after ten clicks and returns false. For example, the word may not be in the drill
    // at all.
    for (int i = 0; i < 10; ++i) {
        if (QFileInfo(DrillProbe::soundFile(window)).fileName() == word + ".wav")
            return true;
        button(window, "Gå til næste ord")->click();
    }
    return false;
}

void TestPronounceTwo::showsWindow_data()
{
    // An empty catalogue installs no translator, so the first two rows expect the same Danish
    // list.
    QTest::addColumn<QString>("catalogue"); // empty: the source texts themselves
    QTest::addColumn<QStringList>("texts");
    const QStringList danish{"Udtaleøvelse 1.2: Diktat",
                             "Skriv hvad du hører.",
                             "Lyt igen",
                             "Skriv hvad du hørte:",
                             "Check",
                             "Gå til næste ord"};
    QTest::newRow("source texts") << "" << danish;
    QTest::newRow("Danish catalogue") << "texts_da.qm" << danish;
    QTest::newRow("English catalogue") << "texts_en.qm"
                                       << QStringList{"Pronunciation drill 1.2: Dictation",
                                                      "Write what you hear.",
                                                      "Listen again",
                                                      "Write what you heard:",
                                                      "Check",
                                                      "Go to the next word"};
}

void TestPronounceTwo::showsWindow()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);
    // The translator is local, so its destructor uninstalls it and the catalogue affects only this
    // row.
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QString(KAVELU_DEMO_LESSONS) + "/i18n/" + catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    PronounceTwo *window = open({});
    QVERIFY(window);
    // Neither a verdict nor a way to give up before the first answer.
    QCOMPARE(DrillProbe::visibleTexts(window), texts);
    // The line edit holds keyboard focus as soon as the window opens.
    QCOMPARE(QApplication::focusWidget(), window->findChild<QLineEdit *>());
}

void TestPronounceTwo::judges_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<bool>("isRight");

    // Judging ignores letter case, including æøå against ÆØÅ and a capital in the file name Nuuk.
    // Blanks are not trimmed, and an empty answer is wrong.
    QTest::newRow("as written") << "nuna"
                                << "nuna" << false << true;
    QTest::newRow("in capitals") << "nuna"
                                 << "NUNA" << false << true;
    QTest::newRow("by Return") << "nuna"
                               << "Nuna" << true << true;
    QTest::newRow("a blank after it") << "nuna"
                                      << "nuna " << false << false;
    QTest::newRow("a blank before it") << "nuna"
                                       << " nuna" << true << false;
    QTest::newRow("another word") << "nuna"
                                  << "alla" << false << false;
    QTest::newRow("nothing") << "nuna"
                             << "" << false << false;
    QTest::newRow("æøå against ÆØÅ") << "sæløå"
                                     << "SÆLØÅ" << false << true;
    QTest::newRow("capitals in the file name") << "Nuuk"
                                               << "nuuk" << false << true;
}

void TestPronounceTwo::judges()
{
    QFETCH(QString, word);
    QFETCH(QString, answer);
    QFETCH(bool, byReturn);
    QFETCH(bool, isRight);

    PronounceTwo *window = open({word});
    QVERIFY(window);
    QVERIFY(showWord(window, word));
    auto *edit = window->findChild<QLineEdit *>();
    QLabel *verdict = DrillProbe::verdictLabel(window);
    QPushButton *giveUp = button(window, "Giv op...");

    // A wrong answer first, then the one of the row: the verdict is replaced.
    edit->setText("xyz");
    // The first wrong answer shows the give-up button, so the row's answer is judged on a window
    // that already shows a red verdict.
    button(window, "Check")->click();
    QCOMPARE(verdict->text(), wrongVerdict);
    QVERIFY(giveUp->isVisible());

    edit->setText(answer);
    if (byReturn)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        button(window, "Check")->click();
    QCOMPARE(verdict->text(), isRight ? rightVerdict : wrongVerdict);
    QVERIFY(verdict->isVisible());
    // The give-up button stays only while the current answer is wrong.
    QCOMPARE(giveUp->isVisible(), !isRight);
    // The answer stays, selected, with the keyboard in it; nothing moves on.
    QCOMPARE(edit->text(), answer);
    QCOMPARE(edit->selectedText(), answer);
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestPronounceTwo::nextWordClearsTheAnswer()
{
    PronounceTwo *window = open({"nuna"});
    QVERIFY(window);
    auto *edit = window->findChild<QLineEdit *>();
    // The drill holds alla and nuna. After one click on the next word, the recording must
    // therefore differ from this one.
    const QString first = DrillProbe::soundFile(window);
    edit->setText("xyz");
    button(window, "Check")->click();
    button(window, "Gå til næste ord")->click();
    QVERIFY(DrillProbe::soundFile(window) != first);
    QVERIFY(edit->text().isEmpty());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    QVERIFY(!button(window, "Giv op...")->isVisible());
}

void TestPronounceTwo::giveUp_data()
{
    QTest::addColumn<int>("words");
    // The count includes alla. In open, mid(0, words - 1) gives {"nuna"} for 2 and an empty list
    // for 1, leaving only alla.
    QTest::newRow("more words follow") << 2;
    QTest::newRow("the last word") << 1;
}

void TestPronounceTwo::giveUp()
{
    QFETCH(int, words);
    // After srand(1) the two words alla and nuna keep their order.
    std::srand(1);
    PronounceTwo *window = open(QStringList{"nuna"}.mid(0, words - 1));
    QVERIFY(window);
    const QString first = DrillProbe::soundFile(window);
    // ala is wrong for alla, the word that plays first here.
    window->findChild<QLineEdit *>()->setText("ala");
    button(window, "Check")->click();

    // Answers are used in order: OK closes the box naming the correct word. With one word, the end
    // question follows and gets the Danish no.
    BoxAnswerer boxes;
    boxes.then("OK");
    if (words == 1)
        boxes.then("Nej, tilbage til menuen");
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.first().title, QString("Hrhm..."));
    QCOMPARE(boxes.seen.first().text, QString("<h1>Det korrekte ord var:</h1><br>alla"));
    QCOMPARE(boxes.seen.first().buttons, QStringList{"OK"});
    if (words == 1) {
        // After the last word the end question follows at once.
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.at(1).title, QString("Færdig!"));
        // Declining the end question hides the drill window.
        QVERIFY(!window->isVisible());
    } else {
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY(DrillProbe::soundFile(window) != first);
        QVERIFY(window->findChild<QLineEdit *>()->text().isEmpty());
        QVERIFY(!button(window, "Giv op...")->isVisible());
    }
}

void TestPronounceTwo::inEnglish()
{
    QTranslator english;
    QVERIFY(english.load(QString(KAVELU_DEMO_LESSONS) + "/i18n/texts_en.qm"));
    // Only alla is written, so giving up leads straight to the end question, here in English.
    QCoreApplication::installTranslator(&english);
    PronounceTwo *window = open({});
    QVERIFY(window);

    window->findChild<QLineEdit *>()->setText("ala");
    button(window, "Check")->click();
    QCOMPARE(DrillProbe::verdictLabel(window)->text(),
             QString("<center><span style='color: darkred;'><b>Not correct.\nTry "
                     "again...</b></span></center>"));
    window->findChild<QLineEdit *>()->setText("alla");
    button(window, "Check")->click();
    QCOMPARE(DrillProbe::verdictLabel(window)->text(),
             QString("<center><span style='color: darkgreen;'><b>Correct!</b></span></center>"));
    // A wrong answer after the right one makes the give-up button visible again.
    window->findChild<QLineEdit *>()->setText("ala");
    button(window, "Check")->click();

    BoxAnswerer boxes;
    boxes.then("OK").then("No, back to the menu");
    button(window, "Give up...")->click();
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen.at(0).title, QString("Hrhm..."));
    QCOMPARE(boxes.seen.at(0).text, QString("<h1>The correct word was:</h1><br>alla"));
    QCOMPARE(boxes.seen.at(1).title, QString("Done!"));
    QCOMPARE(boxes.seen.at(1).text,
             QString("There is no more in this drill. Do you want to read the lecture as a PDF?"));
    QCOMPARE(boxes.seen.at(1).buttons, (QStringList{"Yes, open the PDF", "No, back to the menu"}));
}

void TestPronounceTwo::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("pdf");
    QTest::newRow("yes") << "Ja, åben PDF" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    // Pressing Escape on the end question counts as no: no PDF is opened.
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestPronounceTwo::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, pdf);
    // The lecture PDF is looked for under 1/danish/ in the lesson folder. The file only needs to
    // exist, so four bytes are enough.
    QVERIFY(LessonFixture::writeFile(tmp->filePath("1/danish/lecture.pdf"), "%PDF"));
    // QPointer becomes null when the window is deleted, which the test waits for below.
    QPointer<PronounceTwo> window = open({});
    QVERIFY(window);

    DrillProbe::UrlCatcher desktop;
    BoxAnswerer boxes;
    boxes.then(answer);
    // With alla as the only word, moving on ends the drill at once and asks the end question.
    button(window, "Gå til næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?"));
    QCOMPARE(boxes.seen.first().buttons, (QStringList{"Ja, åben PDF", "Nej, tilbage til menuen"}));
    // Polls while the event loop runs, since the window goes away only after the box has been
    // answered.
    QTRY_VERIFY(window.isNull());
    if (pdf)
        QCOMPARE(desktop.urls,
                 QList<QUrl>{QUrl::fromLocalFile(tmp->path() + "/./1/danish/lecture.pdf")});
    else
        QVERIFY(desktop.urls.isEmpty());
}

QTEST_MAIN(TestPronounceTwo)
#include "tst_pronouncetwo.moc"
