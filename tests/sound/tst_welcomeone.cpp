/*
 * Tests the WelcomeOne syllable-division drill, whose editor shows input.txt and lets the student
 * add or remove only hyphens. Check compares the editor text with hyphenated.txt. A right answer
 * asks whether to go on to WelcomeTwo, and giving up shows the divided text in a box. makeLessons
 * writes both files into lessons/welcome/ of a fresh temporary folder, and open starts the drill
 * from the TaskChooser menu. init also switches the working folder to an empty folder, which
 * cleanup restores. Boxes are answered in advance by BoxAnswerer, whose onSeen hook lets tests
 * read the window while a box is open.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonfixture.h"
#include "lessonmarkup.h"
#include "listentwo.h"
#include "pipetag.h"
#include "taskchooser.h"
#include "welcomeone.h"
#include "welcometwo.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

class TestWelcomeOne : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow();
    void guard_data();
    void guard();
    void textTheGuardNeverPasses_data();
    void textTheGuardNeverPasses();
    void judging_data();
    void judging();
    void rightAtOnce();
    void separatorsOfTheFile_data();
    void separatorsOfTheFile();
    void question_data();
    void question();
    void giveUp();
    void giveUpMarkup_data();
    void giveUpMarkup();
    void giveUpLongText();
    void failures_data();
    void failures();
    void demoLessons();

private:
    void makeLessons(const QByteArray &input, const QByteArray &hyphenated);
    WelcomeOne *open();

    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    std::unique_ptr<DrillProbe::ModalGuard> modalGuard;
    QString startFolder;
};

namespace
{

// The text is 21 characters long: "Aasiaat" ends at 7, "Nuuk" at 12, the line break is at 12 and
// "Qaqortoq" spans 13 to 21.
const QByteArray text("Aasiaat Nuuk\nQaqortoq");
const QByteArray answer("Aa-si-aat Nuuk\nQa-qor-toq");

QTextEdit *editorOf(QWidget *window)
{
    return window->findChild<QTextEdit *>();
}

int cursorOf(QTextEdit *edit)
{
    return edit->textCursor().position();
}

void placeCursor(QTextEdit *edit, int position)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
}

// Fills the verdict label's markup with a colour name and a text, in that order.
QString verdict(const char *colour, const QString &text)
{
    return QString("<center><span style='color: %1;'><b>%2</b></span></center>").arg(colour, text);
}

} // namespace

void TestWelcomeOne::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qApp->setQuitOnLastWindowClosed(false);
    // Remembered so cleanup can restore the working folder that init changes.
    startFolder = QDir::currentPath();
}

void TestWelcomeOne::init()
{
    tmp.reset(new QTemporaryDir);
    // The lessons sit in a subfolder, so the temporary folder can also hold the empty working
    // folder "elsewhere".
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->filePath("lessons")}}, nullptr));
    modalGuard.reset(new DrillProbe::ModalGuard);
    // Without its marker a drill reads the working folder: make that one empty.
    QVERIFY(QDir().mkpath(tmp->filePath("elsewhere")));
    QVERIFY(QDir::setCurrent(tmp->filePath("elsewhere")));
}

void TestWelcomeOne::cleanup()
{
    // The working folder is restored first, so it is no longer inside the temporary folder when
    // that folder is removed.
    QDir::setCurrent(startFolder);
    DrillProbe::closeAll();
    QCOMPARE(modalGuard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

void TestWelcomeOne::makeLessons(const QByteArray &input, const QByteArray &hyphenated)
{
    // Ends in a slash because file names are appended directly.
    const QString folder = tmp->filePath("lessons/welcome/");
    QVERIFY(LessonFixture::writeFile(folder + "input.txt", input));
    QVERIFY(LessonFixture::writeFile(folder + "hyphenated.txt", hyphenated));
}

WelcomeOne *TestWelcomeOne::open()
{
    menu->showWelcomeOne();
    return openWindow<WelcomeOne>();
}

void TestWelcomeOne::showsWindow()
{
    makeLessons(text, answer);
    WelcomeOne *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Skærmtekstsøvelse 1.1: Stavelsesdeling"));
    for (Qt::WindowType hint :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        QVERIFY(window->windowFlags() & hint);

    // The instruction is taken to be the first QLabel child.
    auto *instruction = window->findChildren<QLabel *>().first();
    QVERIFY(instruction->text().startsWith(
        "Her er igen den tekst, der stod på skærmen lige efter velkomsten."));
    QVERIFY(instruction->wordWrap());

    QTextEdit *edit = editorOf(window);
    QCOMPARE(edit->toPlainText(), QString(text));
    QCOMPARE(edit->font().family(), QString("Monospace"));
    QCOMPARE(edit->font().styleHint(), QFont::TypeWriter);

    QVERIFY(button(window, "Check")->isVisible());
    QVERIFY(!button(window, "Giv op...")->isVisible());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    // button() finds no "Næste ord" in this drill.
    QVERIFY(!button(window, "Næste ord"));
}

void TestWelcomeOne::guard_data()
{
    QTest::addColumn<int>("position");
    // Typed: "\b" Backspace, "\x7f" Delete, "\r" Return; "\x16" pastes what follows.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");

    // The text is "Aasiaat Nuuk\nQaqortoq", 21 characters.
    QTest::newRow("a hyphen typed") << 2 << "-" << 3 << "Aa-siaat Nuuk\nQaqortoq";
    QTest::newRow("a hyphen at the very start") << 0 << "-" << 1 << "-Aasiaat Nuuk\nQaqortoq";
    QTest::newRow("a hyphen at the very end") << 21 << "-" << 22 << "Aasiaat Nuuk\nQaqortoq-";
    QTest::newRow("two hyphens, one removed again")
        << 2 << "--\b" << 3 << "Aa-siaat Nuuk\nQaqortoq";
    QTest::newRow("a hyphen typed and removed") << 2 << "-\b" << 2 << QString(text);
    // A rejected change restores the text but leaves the cursor where the edit put it. A letter at
    // 2 ends at 3, and Backspace at 3 ends at 2.
    QTest::newRow("a letter typed") << 2 << "x" << 3 << QString(text);
    QTest::newRow("a letter typed at the end") << 21 << "x" << 0 << QString(text);
    QTest::newRow("a blank typed") << 7 << " " << 8 << QString(text);
    QTest::newRow("Return") << 4 << "\r" << 5 << QString(text);
    QTest::newRow("a letter deleted by Backspace") << 3 << "\b" << 2 << QString(text);
    QTest::newRow("a letter deleted by Delete") << 3 << "\x7f" << 3 << QString(text);
    QTest::newRow("the line break deleted") << 13 << "\b" << 12 << QString(text);
    // Pasting at 7 inserts both hyphens in one change, and the cursor moves two places to 9.
    QTest::newRow("hyphens pasted") << 7 << "\x16--" << 9 << "Aasiaat-- Nuuk\nQaqortoq";
    // The pasted "ja-" is rejected as a whole, even though it ends in a hyphen, yet the cursor
    // still moves three places to 10.
    QTest::newRow("a word pasted") << 7 << "\x16ja-" << 10 << QString(text);
}

void TestWelcomeOne::guard()
{
    QFETCH(int, position);
    QFETCH(QString, keys);
    QFETCH(int, cursor);
    QFETCH(QString, expected);

    makeLessons(text, answer);
    WelcomeOne *window = open();
    QVERIFY(window);
    QTextEdit *edit = editorOf(window);
    placeCursor(edit, position);
    // The rest of the string is pasted as one change through the clipboard. The keys are then
    // cleared, so nothing is typed after the paste.
    if (keys.startsWith('\x16')) {
        QApplication::clipboard()->setText(keys.mid(1));
        edit->paste();
        keys.clear();
    }
    for (QChar key : keys) {
        if (key == '\b')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (key == '\x7f')
            QTest::keyClick(edit, Qt::Key_Delete);
        else if (key == '\r')
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::keyClicks(edit, key);
    }
    QCOMPARE(edit->toPlainText(), expected);
    QCOMPARE(cursorOf(edit), cursor);
}

void TestWelcomeOne::textTheGuardNeverPasses_data()
{
    QTest::addColumn<QByteArray>("input");
    // The shown text already holds a hyphen and cannot be matched to the answer, so the test only
    // checks that edits are handled without the window going away.
    QTest::newRow("hyphens of its own") << QByteArray("Aa-siaat Nuuk");
}

void TestWelcomeOne::textTheGuardNeverPasses()
{
    // Every change is undone at once, and undoing it does not go round in
    // circles.
    QFETCH(QByteArray, input);
    makeLessons(input, answer);
    WelcomeOne *window = open();
    QVERIFY(window);
    QTextEdit *edit = editorOf(window);
    const QString shown = edit->toPlainText();

    // Position 1 lies inside "Aa-siaat", before the file's own hyphen.
    placeCursor(edit, 1);
    QTest::keyClicks(edit, "-");
    QCOMPARE(edit->toPlainText(), shown);
    QTest::keyClicks(edit, "x");
    QCOMPARE(edit->toPlainText(), shown);
    QVERIFY(window->isVisible());
}

void TestWelcomeOne::judging_data()
{
    QTest::addColumn<QByteArray>("expected"); // hyphenated.txt
    QTest::addColumn<QString>("typed");       // the editor's text; only hyphens differ
    QTest::addColumn<bool>("right");

    QTest::newRow("right") << answer << QString(answer) << true;
    QTest::newRow("a hyphen missing") << answer << "Aa-siaat Nuuk\nQa-qor-toq" << false;
    QTest::newRow("a hyphen misplaced") << answer << "Aa-si-aat Nuuk\nQaq-or-toq" << false;
    QTest::newRow("a hyphen too many") << answer << "Aa-si-aat Nu-uk\nQa-qor-toq" << false;
    QTest::newRow("nothing divided") << answer << QString(text) << false;
    // Exact comparison: a line break at the end of hyphenated.txt alone makes the otherwise right
    // answer wrong.
    QTest::newRow("only a trailing line break differs") << answer + "\n"
                                                        << QString(answer) << false;
    // A hyphenated.txt without hyphens is matched by the undivided text as shown.
    QTest::newRow("a text without a syllable break") << text << QString(text) << true;
}

void TestWelcomeOne::judging()
{
    QFETCH(QByteArray, expected);
    QFETCH(QString, typed);
    QFETCH(bool, right);

    makeLessons(text, expected);
    QPointer<WelcomeOne> window = open();
    QVERIFY(window);
    QTextEdit *edit = editorOf(window);
    // setPlainText replaces the whole text, and the next line confirms the guard keeps it. This
    // lets rows set any division directly.
    edit->setPlainText(typed);
    QCOMPARE(edit->toPlainText(), typed);

    BoxAnswerer boxes;
    // Only right answers raise a box. For wrong rows this answer stays unused.
    boxes.then("Nej, tilbage til menuen");
    QLabel *label = DrillProbe::verdictLabel(window);
    button(window, "Check")->click();
    if (right) {
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().title, QString("Korrekt!"));
        QTRY_VERIFY(window.isNull());
        return;
    }
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(label->text(), verdict("darkred", "Ikke korrekt.\nPrøv igen..."));
    QVERIFY(label->isVisible());
    QVERIFY(button(window, "Giv op...")->isVisible());
    // After a wrong answer, focus returns to the editor with no selection and the typed text kept.
    QCOMPARE(window->focusWidget(), edit);
    QVERIFY(!edit->textCursor().hasSelection());
    QCOMPARE(edit->toPlainText(), typed);
}

void TestWelcomeOne::rightAtOnce()
{
    // The green verdict is set, but the label shows only when an earlier
    // wrong answer showed it.
    makeLessons(text, answer);
    WelcomeOne *window = open();
    QVERIFY(window);
    editorOf(window)->setPlainText(answer);
    QLabel *label = DrillProbe::verdictLabel(window);
    QPushButton *giveUp = button(window, "Giv op...");
    QString markup;
    // Starting at true makes the test fail if onSeen never runs while the box is open.
    bool labelShown = true, giveUpShown = true;
    BoxAnswerer boxes;
    boxes.onSeen = [&](const BoxAnswerer::Seen &) {
        markup = label->text();
        labelShown = label->isVisible();
        giveUpShown = giveUp->isVisible();
    };

    boxes.then("Nej, tilbage til menuen");
    button(window, "Check")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(markup, verdict("darkgreen", "Korrekt!"));
    QVERIFY(!labelShown);
    QVERIFY(!giveUpShown);
}

void TestWelcomeOne::separatorsOfTheFile_data()
{
    // Characters that the editor holds but gives back as a blank or a line
    // feed, between the first two words, and the line ends of the file.
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("ending");
    // Each row places one separator between Aasiaat and Nuuk, in both files alike, and ends the
    // lines as given.
    QTest::newRow("no-break space") << QString(QChar(0x00a0)) << "\n"
                                    << "";
    QTest::newRow("line separator") << QString(QChar(0x2028)) << "\n"
                                    << "";
    QTest::newRow("paragraph separator") << QString(QChar(0x2029)) << "\n"
                                         << "";
    QTest::newRow("CR LF") << "\r\n"
                           << "\n"
                           << "";
    QTest::newRow("lone CR") << "\r"
                             << "\n"
                             << "";
    QTest::newRow("CR LF at every line end, as Windows writes") << " "
                                                                << "\r\n"
                                                                << "\r\n";
}

void TestWelcomeOne::separatorsOfTheFile()
{
    // The student types the hyphens and the text is right.
    QFETCH(QString, separator);
    QFETCH(QString, lineEnd);
    QFETCH(QString, ending);
    makeLessons(
        QString("Aasiaat" + separator + "Nuuk" + lineEnd + "Qaqortoq" + ending).toUtf8(),
        QString("Aa-si-aat" + separator + "Nuuk" + lineEnd + "Qa-qor-toq" + ending).toUtf8());
    // A 40 by 20 picture is written to the welcome folder before the drill opens, in each test
    // that goes on to WelcomeTwo.
    QVERIFY(LessonFixture::writePicture(tmp->filePath("lessons/welcome/1.png"), 40, 20));
    QPointer<WelcomeOne> window = open();
    QVERIFY(window);
    QTextEdit *edit = editorOf(window);
    // From the end, so that each place is counted in the undivided text.
    const int last = edit->toPlainText().indexOf("Qaqortoq");
    QVERIFY(last > 0);
    // With "\n" as the line end, last is 13. Hyphens at 18 and 15 give "Qa-qor-toq", then hyphens
    // at 4 and 2 give "Aa-si-aat". Going from the end means no insertion shifts a later place.
    for (int position : {last + 5, last + 2, 4, 2}) {
        placeCursor(edit, position);
        QTest::keyClicks(edit, "-");
    }
    // Four hyphens prove that the guard accepted every insertion.
    QCOMPARE(edit->toPlainText().count('-'), 4);

    BoxAnswerer boxes;
    boxes.then("Ja, næste øvelse");
    button(window, "Check")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Korrekt!"));
    QTRY_VERIFY(window.isNull());
    QVERIFY(openWindow<WelcomeTwo>());
}

void TestWelcomeOne::question_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
    QTest::newRow("the box's close button") << BoxAnswerer::closeBox << false;
}

void TestWelcomeOne::question()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    makeLessons(text, ::answer);
    QVERIFY(LessonFixture::writePicture(tmp->filePath("lessons/welcome/1.png"), 40, 20));
    QPointer<WelcomeOne> window = open();
    QVERIFY(window);
    QLabel *label = DrillProbe::verdictLabel(window);
    QTextEdit *edit = editorOf(window);

    // Checking the undivided text first gives a wrong verdict, which makes the label visible
    // before the right answer.
    button(window, "Check")->click();
    QVERIFY(label->isVisible());
    edit->setPlainText(::answer);

    QString markup;
    BoxAnswerer boxes;
    // Reads the label while the box is open, before the window closes.
    boxes.onSeen = [&](const BoxAnswerer::Seen &) { markup = label->text(); };
    boxes.then(answer);
    button(window, "Check")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Korrekt!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Korrekt! Det var alt for denne øvelse. Vil du gå videre til næste øvelse?"));
    QCOMPARE(boxes.seen.first().buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    QCOMPARE(markup, verdict("darkgreen", "Korrekt!"));

    QTRY_VERIFY(window.isNull());
    // WelcomeTwo opens only when the answer is yes.
    QCOMPARE(openWindow<WelcomeTwo>() != nullptr, next);
}

void TestWelcomeOne::giveUp()
{
    makeLessons(text, answer);
    WelcomeOne *window = open();
    QVERIFY(window);
    QTextEdit *edit = editorOf(window);
    placeCursor(edit, 2);
    QTest::keyClicks(edit, "-");
    button(window, "Check")->click();
    QVERIFY(button(window, "Giv op...")->isVisible());

    QWidget *parent = nullptr;
    BoxAnswerer boxes;
    boxes.onSeen = [&](const BoxAnswerer::Seen &) {
        // Taken while the box is open; the box must be a child of the drill window.
        parent = QApplication::activeModalWidget()->parentWidget();
    };
    boxes.then("OK");
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Hrhm..."));
    QCOMPARE(boxes.seen.first().text, "<h1>Det korrekte er:</h1><br>" + QString(answer));
    QCOMPARE(boxes.seen.first().buttons, QStringList{"OK"});
    QCOMPARE(parent, window);

    // The student's text stays, and so does the window.
    QVERIFY(window->isVisible());
    // Giving up leaves the student's one hyphen in place.
    QCOMPARE(edit->toPlainText(), QString("Aa-siaat Nuuk\nQaqortoq"));
}

void TestWelcomeOne::giveUpMarkup_data()
{
    LessonMarkup::addRows();
}

void TestWelcomeOne::giveUpMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, italic);
    // "hyphenated.txt" holds the text. A tag that loads would open the
    // pipe, which frees its reader at once.
    const PipeTag pipe(tmp->filePath("elsewhere"), 0);
    QVERIFY(pipe.isValid());
    // The prefix "a-b " gives every row at least one hyphen, so the undivided text checked below
    // is always wrong and the give-up button shows.
    const QString hyphenated = "a-b " + text;
    makeLessons(QString(hyphenated).remove('-').toUtf8(), hyphenated.toUtf8());
    // Times opening and a first paint together against LessonMarkup::openBoundMs.
    QElapsedTimer clock;
    clock.start();
    WelcomeOne *window = open();
    QVERIFY(window);
    // grab() paints the window, so markup in the text is rendered within the timed span.
    window->grab();
    QVERIFY2(clock.elapsed() < LessonMarkup::openBoundMs,
             qPrintable(QString("%1 ms").arg(clock.elapsed())));
    button(window, "Check")->click();

    BoxAnswerer boxes;
    boxes.then("OK");
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 1);
    const QString box = boxes.seen.first().text;
    QVERIFY2(LessonMarkup::wraps(box, "<h1>Det korrekte er:</h1><br>", ""), qPrintable(box));
    // The give-up box must fit the screen whatever markup the row holds.
    QVERIFY2(LessonMarkup::fitsScreen(boxes.seen.at(0).size),
             qPrintable(QString("%1 x %2")
                            .arg(boxes.seen.at(0).size.width())
                            .arg(boxes.seen.at(0).size.height())));

    // The visible text is compared with spacing removed on both sides.
    QCOMPARE(LessonMarkup::shown(box), LessonMarkup::unspaced("Det korrekte er:a-b " + shown));
    QCOMPARE(LessonMarkup::italicX(box), italic);
    // No reader ever opened the pipe, so no tag in the text loaded a file.
    QVERIFY(!pipe.sawReader());
}

void TestWelcomeOne::giveUpLongText()
{
    // A box grows with its text: of a text longer than a screen holds, the
    // box shows the beginning.
    const QByteArray hyphenated = QByteArray("Aa-si-aat Nuuk ").repeated(1000);
    makeLessons(QByteArray(hyphenated).replace("-", ""), hyphenated);
    WelcomeOne *window = open();
    QVERIFY(window);
    button(window, "Check")->click();
    BoxAnswerer boxes;
    boxes.then("OK");
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text,
             "<h1>Det korrekte er:</h1><br>" + QString(hyphenated.left(1000)) + QChar(0x2026));
}

void TestWelcomeOne::failures_data()
{
    // A name ending in "/" is made as a folder, so opening it as a file fails.
    QTest::addColumn<QStringList>("files"); // in lessons/welcome/; a name ending in "/" is a folder
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("no welcome folder") << QStringList{} << "Missing Data Folder!"
                                       << "Could not change working folder to lessons/welcome/";
    QTest::newRow("a welcome folder without input.txt")
        << QStringList{"hyphenated.txt"} << "Missing Data Folder!"
        << "Could not change working folder to lessons/welcome/";
    QTest::newRow("input.txt cannot be opened")
        << QStringList{"input.txt/", "hyphenated.txt"} << "Read Error!"
        << "Could not open input.txt from data folder!";
    QTest::newRow("no hyphenated.txt") << QStringList{"input.txt"} << "Read Error!"
                                       << "Could not open hyphenated.txt from data folder!";
    QTest::newRow("hyphenated.txt cannot be opened")
        << QStringList{"input.txt", "hyphenated.txt/"} << "Read Error!"
        << "Could not open hyphenated.txt from data folder!";
}

void TestWelcomeOne::failures()
{
    QFETCH(QStringList, files);
    QFETCH(QString, title);
    QFETCH(QString, text);
    for (const QString &file : files) {
        const QString path = tmp->filePath("lessons/welcome/" + file);
        if (file.endsWith('/'))
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(LessonFixture::writeFile(path, ::text));
    }
    // A recording for ListenTwo, so the menu can still open another drill after the failure.
    QVERIFY(LessonFixture::writeWav(tmp->filePath("lessons/listening/2/alla.wav")));

    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showWelcomeOne();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, title);
    QCOMPARE(boxes.seen.first().text, text);
    QCOMPARE(boxes.seen.first().buttons, QStringList{"OK"});
    // No WelcomeOne window opens after a load error.
    QCOMPARE(openWindows<WelcomeOne>().size(), 0);

    // The menu carries on.
    menu->showListenTwo();
    QVERIFY(openWindow<ListenTwo>());
}

void TestWelcomeOne::demoLessons()
{
    // The generated lessons: the text divided with hyphens is the unmarked
    // text, hyphens aside, and the editor holds it exactly.
    TaskChooser demo(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}}, nullptr);
    demo.showWelcomeOne();
    WelcomeOne *window = openWindow<WelcomeOne>();
    QVERIFY(window);
    // Both files are read from the same demo lesson folder the menu was given.
    QFile input(KAVELU_DEMO_LESSONS "/welcome/input.txt");
    QFile hyphenated(KAVELU_DEMO_LESSONS "/welcome/hyphenated.txt");
    QVERIFY(input.open(QIODevice::ReadOnly) && hyphenated.open(QIODevice::ReadOnly));
    const QString unmarked = QString::fromUtf8(input.readAll());
    const QString marked = QString::fromUtf8(hyphenated.readAll());
    QVERIFY(marked.contains('-'));
    QCOMPARE(QString(marked).remove('-'), unmarked);
    QCOMPARE(editorOf(window)->toPlainText(), unmarked);

    // The marked text comes straight from hyphenated.txt, so Check must accept it.
    editorOf(window)->setPlainText(marked);
    BoxAnswerer boxes;
    boxes.then("Nej, tilbage til menuen");
    button(window, "Check")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Korrekt!"));
}

QTEST_MAIN(TestWelcomeOne)
#include "tst_welcomeone.moc"
