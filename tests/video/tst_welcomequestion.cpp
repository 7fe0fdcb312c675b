/*
 * Tests the window shown after the welcome video is understood: its title, flags, text and single
 * help button in Danish and English, and what typing into its one line edit does. Typing the exit
 * word ends the application's event loop with status 0. Typing the go-on word or pressing the help
 * button hides the window, opens the first lecture and sets done_welcome; any other text changes
 * nothing. init builds isolated folders with a Danish first lecture and a new menu for each test,
 * and cleanup closes windows before freeing them.
 */
#include "drillprobe.h"
#include "isolatedfolders.h"
#include "lectureplayer.h"
#include "lessonfixture.h"
#include "scopedcatalogue.h"
#include "taskchooser.h"
#include "videobackend.h"
#include "welcomequestion.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

using DrillProbe::openWindow;

namespace
{

const char *const greenlandicText =
    "Sanup tikilluaqqusissutaa paasillugu nalunaarutigigakku kalaaliunnguatsiarputit, qallunaat "
    "kalaallisut oqallorivissut amerlanngeqisut ilaginngikkukkit. Ilinniutinnguaq manna "
    "kalaallisut ilinnialerlaanut sanaajuvoq. Kalaallisut ilittut oqalussinnaareersut "
    "pissarsiffigivallaarnavianngilaat. Program qimaannarsinnaavat ataani karseeqqami oqaaseq "
    "'baaj' allakkukku. Pikkorissarneq manna marsilaarniarlugu malinnaaffigerusukkukku "
    "karseeqqami allaannassaatit 'ingerlaqqillanga'. Qujanaq soqutiginnillutit ilinniusiarput "
    "alakkarakku.";

// What became of the question after some input.
enum Outcome { Nothing, FirstLecture, ProgramEnds };

} // namespace

// Registered so that Outcome can be a QTest data column.
Q_DECLARE_METATYPE(Outcome)

class TestWelcomeQuestion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void window_data();
    void window();
    void typedText_data();
    void typedText();
    void helpButton();

private:
    // Runs the application's event loop while `work` types; returns the
    // loop's status, or -1 when the program was still running afterwards.
    int runWhile(const std::function<void()> &work);

    QTemporaryDir clips;
    std::unique_ptr<IsolatedFolders> folders;
    std::unique_ptr<TaskChooser> menu;
};

void TestWelcomeQuestion::initTestCase()
{
    VideoBackend::useHeadless();
    // Keeps the application running when a window closes, so only an explicit exit ends the event
    // loop in runWhile.
    qApp->setQuitOnLastWindowClosed(false);
    QVERIFY(LessonFixture::makeVideo(clips.filePath("lecture.avi"), 1));
}

void TestWelcomeQuestion::init()
{
    folders = std::make_unique<IsolatedFolders>();
    QVERIFY(folders->isValid());
    // The first lecture, for the question to lead on to.
    QVERIFY(QDir().mkpath(folders->lessons() + "/1/danish"));
    QVERIFY(
        QFile::copy(clips.filePath("lecture.avi"), folders->lessons() + "/1/danish/lecture.dat"));
    QVERIFY(LessonFixture::makePicture(folders->lessons() + "/1/danish/0.png", "white"));
    menu = std::make_unique<TaskChooser>(LessonPathSet{{8358, folders->lessons()}}, nullptr);
}

void TestWelcomeQuestion::cleanup()
{
    DrillProbe::closeAll();
    menu.reset();
    folders.reset();
}

int TestWelcomeQuestion::runWhile(const std::function<void()> &work)
{
    // The work runs as the loop's first event; if nothing has exited the loop 300 ms later, the
    // timer exits it with -1, so 0 means the window itself quit the loop in time.
    QTimer::singleShot(0, work);
    QTimer::singleShot(300, [] { QCoreApplication::exit(-1); });
    return QCoreApplication::exec();
}

void TestWelcomeQuestion::window_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("help");
    QTest::newRow("Danish") << ""
                            << "Velkommen til Kavelu!"
                            << "Ups! Hjælp mig ud!";
    QTest::newRow("English") << KAVELU_DEMO_LESSONS "/i18n/texts_en.qm"
                             << "Welcome to Kavelu!"
                             << "Oops! Help me out!";
}

void TestWelcomeQuestion::window()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, title);
    QFETCH(QString, help);
    ScopedCatalogue language(catalogue);
    QVERIFY(language.isValid());
    WelcomeQuestion question(menu.get());
    QCOMPARE(question.windowTitle(), title);
    // CustomizeWindowHint with only the title hint leaves the title bar without close, minimize or
    // maximize buttons.
    QCOMPARE(question.windowFlags(), Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QCOMPARE(question.windowModality(), Qt::ApplicationModal);
    // The window has no parent widget even though it is given the menu.
    QCOMPARE(question.parentWidget(), nullptr);

    auto *text = question.findChild<QLabel *>();
    QVERIFY(text);
    // Greenlandic in either language.
    QCOMPARE(text->text(), QString::fromUtf8(greenlandicText));
    QVERIFY(text->wordWrap());
    QCOMPARE(question.findChildren<QLineEdit *>().size(), 1);
    const QList<QPushButton *> buttons = question.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), help);
}

void TestWelcomeQuestion::typedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("exit word typed") << "baaj" << false << ProgramEnds;
    QTest::newRow("exit word in mixed case") << "BaAj" << false << ProgramEnds;
    // Matching ignores case but is otherwise exact: a prefix, or the word with a blank before or
    // after, does nothing.
    QTest::newRow("first three letters of the exit word") << "baa" << false << Nothing;
    QTest::newRow("exit word and a blank, pasted") << "baaj " << true << Nothing;
    QTest::newRow("blank and exit word, pasted") << " baaj" << true << Nothing;
    QTest::newRow("go-on word typed") << "ingerlaqqillanga" << false << FirstLecture;
    // Pasting with setText counts the same as typing, so the check does not depend on key events.
    QTest::newRow("go-on word pasted in capitals") << "INGERLAQQILLANGA" << true << FirstLecture;
    QTest::newRow("go-on word and more, pasted") << "ingerlaqqillangaa" << true << Nothing;
    QTest::newRow("part of the go-on word") << "ingerlaqqi" << false << Nothing;
    QTest::newRow("other text") << "qujanaq" << false << Nothing;
}

void TestWelcomeQuestion::typedText()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(Outcome, outcome);
    auto *question = new WelcomeQuestion(menu.get());
    question->show();
    auto *edit = question->findChild<QLineEdit *>();

    const int status = runWhile([&] {
        if (pasted)
            edit->setText(text);
        else
            QTest::keyClicks(edit, text);
    });

    // Only the exit word quits the loop before the 300 ms timer does.
    QCOMPARE(status, outcome == ProgramEnds ? 0 : -1);
    // The window stays visible unless the first lecture has taken its place.
    QCOMPARE(question->isVisible(), outcome != FirstLecture);
    LecturePlayer *lecture = openWindow<LecturePlayer>();
    QCOMPARE(lecture != nullptr, outcome == FirstLecture);
    if (lecture)
        QCOMPARE(lecture->windowTitle(), QString("Forelæsning 1: De \"sære\" lyd"));
    // done_welcome is set only when the first lecture was opened.
    QCOMPARE(QSettings().value("done_welcome").toBool(), outcome == FirstLecture);
    delete question;
}

void TestWelcomeQuestion::helpButton()
{
    WelcomeQuestion question(menu.get());
    question.show();
    // The help button leads to the first lecture, the same as the go-on word.
    question.findChild<QPushButton *>()->click();
    QVERIFY(!question.isVisible());
    QVERIFY(openWindow<LecturePlayer>());
    QVERIFY(QSettings().value("done_welcome").toBool());
}

QTEST_MAIN(TestWelcomeQuestion)
#include "tst_welcomequestion.moc"
