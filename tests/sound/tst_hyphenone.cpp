/*
 * Widget tests for the HyphenOne drill, where the user splits a town's name into syllables by
 * typing hyphens while the town's picture is shown. Each test writes a lessons folder of PNG
 * pictures named by the hyphenated towns, always with the marker Nuuk.png. It then opens the drill
 * through a TaskChooser and drives the answer line and buttons, found by their labels. init makes
 * an empty "elsewhere" folder the working folder, so the drill reaches its data only through the
 * menu's lesson path. cleanup fails the test if ModalGuard met a box that nobody answered.
 */
#include "boxanswerer.h"
#include "drill.h"
#include "drillprobe.h"
#include "hyphenone.h"
#include "lessonfixture.h"
#include "listenfour.h"
#include "scalinggraphicsview.h"
#include "taskchooser.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

class TestHyphenOne : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow();
    void shuffledTowns();
    void guard_data();
    void guard();
    void returnJudgesNothing();
    void judging_data();
    void judging();
    void nextTownWithoutAnswer();
    void giveUp();
    void pictureSize_data();
    void pictureSize();
    void endQuestion_data();
    void endQuestion();
    void noPictures();
    void demoLessons();

private:
    // The hyphenation folder with the marker "Nuuk.png" and these towns.
    void makeLessons(const QStringList &towns);
    // Opens the window and steps to the town whose answer is `hyphenated`.
    HyphenOne *openAt(const QString &hyphenated);

    // A fresh temporary folder per test, holding "lessons" and "elsewhere".
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    std::unique_ptr<DrillProbe::ModalGuard> modalGuard;
    // Set once in initTestCase, before init first moves the working folder.
    QString startFolder;
};

namespace
{

// The drill window has a single line edit: the answer line.
QLineEdit *answerOf(QWidget *window)
{
    return window->findChild<QLineEdit *>();
}

QSize viewSize(QWidget *window)
{
    auto *view = window->findChild<ScalingGraphicsView *>();
    // A size is reported only when the view is fixed, with minimum equal to maximum. Otherwise
    // (-1, -1) makes every size comparison fail.
    return view->minimumSize() == view->maximumSize() ? view->minimumSize() : QSize(-1, -1);
}

QString verdict(const char *colour, const QString &text)
{
    // Builds the same markup as Drill::verdictMarkup, for comparing label text.
    return QString("<center><span style='color: %1;'><b>%2</b></span></center>").arg(colour, text);
}

} // namespace

void TestHyphenOne::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qApp->setQuitOnLastWindowClosed(false);
    startFolder = QDir::currentPath();
}

void TestHyphenOne::init()
{
    tmp.reset(new QTemporaryDir);
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->filePath("lessons")}}, nullptr));
    modalGuard.reset(new DrillProbe::ModalGuard);
    QVERIFY(QDir().mkpath(tmp->filePath("elsewhere")));
    // A working folder without lessons means a drill that loses its marker finds nothing by
    // accident.
    QVERIFY(QDir::setCurrent(tmp->filePath("elsewhere")));
}

void TestHyphenOne::cleanup()
{
    // The working folder is restored before tmp is deleted, so it never points into a removed
    // folder.
    QDir::setCurrent(startFolder);
    DrillProbe::closeAll();
    // Runs after closeAll, so a box still open at the end is counted as well.
    QCOMPARE(modalGuard->unexpected, QStringList());
    // The menu's lesson path points into tmp, so the menu goes first.
    menu.reset();
    tmp.reset();
}

void TestHyphenOne::makeLessons(const QStringList &towns)
{
    // Nuuk is always written because it is the marker. Every picture is 120 by 60.
    for (const QString &town : QStringList{"Nuuk"} + towns)
        QVERIFY(LessonFixture::writePicture(tmp->filePath("lessons/hyphenate/" + town + ".png"),
                                            120, 60));
}

HyphenOne *TestHyphenOne::openAt(const QString &hyphenated)
{
    menu->showHyphenOne();
    HyphenOne *window = openWindow<HyphenOne>();
    if (!window)
        return nullptr;
    // The answer line starts with the town's name without hyphens, so that is what the loop waits
    // for.
    const QString name = QString(hyphenated).remove('-');
    // The loop stops after 20 steps, and a missing town returns nullptr, so the caller's QVERIFY
    // fails instead of looping forever.
    for (int step = 0; step < 20 && answerOf(window)->text() != name; ++step)
        button(window, "Næste ord")->click();
    return answerOf(window)->text() == name ? window : nullptr;
}

void TestHyphenOne::showsWindow()
{
    makeLessons({});
    HyphenOne *window = openAt("Nuuk");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Stavelsesdeling af bynavne"));
    for (Qt::WindowType hint :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        QVERIFY(window->windowFlags() & hint);

    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    QCOMPARE(labels.at(0)->text(), QString("Del ordet med -; brug noderne til hjælp."));
    QVERIFY(labels.at(0)->wordWrap());
    // The empty label that keeps the window wide.
    QCOMPARE(labels.at(1)->text(), QString());
    // The minimum width of 700 holds the window at least that wide.
    QCOMPARE(labels.at(1)->minimumWidth(), 700);
    QVERIFY(window->width() >= 700);

    QCOMPARE(answerOf(window)->text(), QString("Nuuk"));
    QVERIFY(button(window, "Næste ord")->isVisible());
    QVERIFY(button(window, "Check")->isVisible());
    QVERIFY(!button(window, "Giv op...")->isVisible());
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());

    auto *view = window->findChild<ScalingGraphicsView *>();
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->scene()->backgroundBrush().color(), QColor(255, 255, 255));
    auto *picture = static_cast<QGraphicsPixmapItem *>(view->scene()->items().first());
    QCOMPARE(picture->transformationMode(), Qt::SmoothTransformation);
    // Both picture rows match half the picture size, rounded down: 120 x 60 shows at 60 x 30, and
    // 801 x 451 at 400 x 225.
    QCOMPARE(viewSize(window), QSize(60, 30));
}

void TestHyphenOne::shuffledTowns()
{
    const QStringList towns{"Aa-si-aat", "I-lu-lis-sat", "Ma-niit-soq", "Qa-qor-toq",
                            "Si-si-mi-ut"};
    makeLessons(towns);
    // Listed in name order, Nuuk among them, then shuffled as every drill is.
    QStringList expected{"Aasiaat", "Ilulissat", "Maniitsoq", "Nuuk", "Qaqortoq", "Sisimiut"};
    // The sorted names are shuffled with seed 42, and the seed is set again so the first window
    // draws the same numbers.
    std::srand(42);
    Drill::shuffle(expected);
    std::srand(42);
    QList<QStringList> shown;
    for (int window = 0; window < 2; ++window) {
        menu->showHyphenOne();
        HyphenOne *drill = openWindow<HyphenOne>();
        QVERIFY(drill);
        QStringList names;
        for (int i = 0; i < 6; ++i) {
            names.append(answerOf(drill)->text());
            if (i < 5)
                button(drill, "Næste ord")->click();
        }
        shown.append(names);
        drill->close();
    }
    QCOMPARE(shown.first(), expected);
    // The second window has an order of its own.
    QVERIFY(shown.last() != shown.first());
    QStringList sorted = shown.last();
    sorted.sort();
    QCOMPARE(sorted,
             (QStringList{"Aasiaat", "Ilulissat", "Maniitsoq", "Nuuk", "Qaqortoq", "Sisimiut"}));
}

void TestHyphenOne::guard_data()
{
    QTest::addColumn<int>("position");
    // Typed: "\b" Backspace, "\x7f" Delete, "\x01" select all, "\x02" two places
    // on, "\x03" one place back; "\x16" pastes what follows.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");

    // The answer line takes only edits that add or remove hyphens. A rejected edit leaves the
    // text, but the cursor lands where the edit would have put it, capped at the end. Typing at 2
    // gives 3, typing at 8 stays 8, Backspace at 3 gives 2, and pasting three characters at 4
    // gives 7.
    QTest::newRow("a hyphen inserted") << 2 << "-" << 3 << "Si-simiut";
    QTest::newRow("a hyphen at the start") << 0 << "-" << 1 << "-Sisimiut";
    QTest::newRow("all the hyphens") << 2 << "-\x02-\x02-" << 9 << "Si-si-mi-ut";
    QTest::newRow("a hyphen removed again") << 2 << "-\b" << 2 << "Sisimiut";
    QTest::newRow("a hyphen deleted forwards") << 2 << "-\x03\x7f" << 2 << "Sisimiut";
    QTest::newRow("a letter typed inside") << 2 << "x" << 3 << "Sisimiut";
    QTest::newRow("a letter typed at the end") << 8 << "x" << 8 << "Sisimiut";
    QTest::newRow("a capital for a small letter") << 1 << "\bI" << 1 << "Sisimiut";
    QTest::newRow("a letter deleted by Backspace") << 3 << "\b" << 2 << "Sisimiut";
    QTest::newRow("a letter deleted by Delete") << 3 << "\x7f" << 3 << "Sisimiut";
    QTest::newRow("everything replaced by a hyphen") << 3 << "\x01-" << 1 << "Sisimiut";
    QTest::newRow("a hyphen pasted") << 4 << "\x16-" << 5 << "Sisi-miut";
    QTest::newRow("letters pasted") << 4 << "\x16mi-" << 7 << "Sisimiut";
}

void TestHyphenOne::guard()
{
    QFETCH(int, position);
    QFETCH(QString, keys);
    QFETCH(int, cursor);
    QFETCH(QString, expected);

    makeLessons({"Si-si-mi-ut"});
    HyphenOne *window = openAt("Si-si-mi-ut");
    QVERIFY(window);
    QLineEdit *edit = answerOf(window);
    edit->setCursorPosition(position);
    // A paste goes through the clipboard in one step. The rest of the string is what was pasted,
    // so it is cleared rather than typed.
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
        else if (key == '\x01')
            edit->selectAll();
        else if (key == '\x02')
            edit->setCursorPosition(edit->cursorPosition() + 2);
        else if (key == '\x03')
            edit->setCursorPosition(edit->cursorPosition() - 1);
        else
            QTest::keyClicks(edit, key);
    }
    QCOMPARE(edit->text(), expected);
    QCOMPARE(edit->cursorPosition(), cursor);
}

void TestHyphenOne::returnJudgesNothing()
{
    makeLessons({});
    HyphenOne *window = openAt("Nuuk");
    QVERIFY(window);
    // Return in the answer line neither judges the answer nor changes the text.
    QTest::keyClick(answerOf(window), Qt::Key_Return);
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    QCOMPARE(answerOf(window)->text(), QString("Nuuk"));
}

void TestHyphenOne::judging_data()
{
    QTest::addColumn<QString>("town");
    QTest::addColumn<QString>("typed"); // only hyphens differ from the town
    QTest::addColumn<bool>("right");

    // The guard lets through changes of hyphens only, so what these rows test is where the hyphens
    // are placed: only the exact division is right.
    QTest::newRow("right") << "Si-si-mi-ut"
                           << "Si-si-mi-ut" << true;
    QTest::newRow("a hyphen missing") << "Si-si-mi-ut"
                                      << "Si-simi-ut" << false;
    QTest::newRow("a hyphen misplaced") << "Si-si-mi-ut"
                                        << "Si-sim-i-ut" << false;
    QTest::newRow("a hyphen too many") << "Si-si-mi-ut"
                                       << "Si-si-mi-u-t" << false;
    QTest::newRow("no hyphen at all") << "Si-si-mi-ut"
                                      << "Sisimiut" << false;
    QTest::newRow("one syllable, unchanged") << "Nuuk"
                                             << "Nuuk" << true;
    QTest::newRow("one syllable, divided") << "Nuuk"
                                           << "Nu-uk" << false;
}

void TestHyphenOne::judging()
{
    QFETCH(QString, town);
    QFETCH(QString, typed);
    QFETCH(bool, right);

    makeLessons({"Si-si-mi-ut", "Qa-qor-toq"});
    HyphenOne *window = openAt(town);
    QVERIFY(window);
    QLineEdit *edit = answerOf(window);
    edit->setText(typed);
    // setText passes the guard because only hyphens differ.
    QCOMPARE(edit->text(), typed);

    // After Check the verdict shows, "Giv op..." appears only when wrong, and focus returns to the
    // answer line with nothing selected.
    button(window, "Check")->click();
    QLabel *label = DrillProbe::verdictLabel(window);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), right ? verdict("darkgreen", "Korrekt!")
                                  : verdict("darkred", "Ikke korrekt.\nPrøv igen..."));
    QCOMPARE(button(window, "Giv op...")->isVisible(), !right);
    QCOMPARE(window->focusWidget(), edit);
    QVERIFY(!edit->hasSelectedText());
    // The town stays, right or wrong.
    QCOMPARE(QString(edit->text()).remove('-'), QString(town).remove('-'));
}

void TestHyphenOne::nextTownWithoutAnswer()
{
    // Listed Aasiaat, Nuuk; after srand(1) the two keep their places.
    makeLessons({"Aa-si-aat"});
    std::srand(1);
    menu->showHyphenOne();
    HyphenOne *window = openWindow<HyphenOne>();
    QVERIFY(window);
    QCOMPARE(answerOf(window)->text(), QString("Aasiaat"));
    answerOf(window)->setText("Aa-siaat");
    button(window, "Check")->click();
    QVERIFY(button(window, "Giv op...")->isVisible());

    // "Næste ord" moves on without a right answer and clears the verdict.
    button(window, "Næste ord")->click();
    QCOMPARE(answerOf(window)->text(), QString("Nuuk"));
    QVERIFY(!DrillProbe::verdictLabel(window)->isVisible());
    QVERIFY(!button(window, "Giv op...")->isVisible());
}

void TestHyphenOne::giveUp()
{
    makeLessons({"Aa-si-aat"});
    std::srand(1);
    menu->showHyphenOne();
    HyphenOne *window = openWindow<HyphenOne>();
    QVERIFY(window);
    QCOMPARE(answerOf(window)->text(), QString("Aasiaat"));
    button(window, "Check")->click();

    // onSeen runs while the box is open, which is the only time activeModalWidget returns it.
    QWidget *parent = nullptr;
    BoxAnswerer boxes;
    boxes.onSeen = [&](const BoxAnswerer::Seen &) {
        parent = QApplication::activeModalWidget()->parentWidget();
    };
    boxes.then("OK");
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Hrhm..."));
    // The box shows the hyphenated answer under a heading. After OK, the drill moves to the next
    // town and hides the give-up button again.
    QCOMPARE(boxes.seen.first().text, QString("<h1>Det korrekte er:</h1><br>Aa-si-aat"));
    QCOMPARE(parent, window);
    // Then the next town.
    QCOMPARE(answerOf(window)->text(), QString("Nuuk"));
    QVERIFY(!button(window, "Giv op...")->isVisible());
}

void TestHyphenOne::pictureSize_data()
{
    // A null array means writing a real picture. QByteArray("") is not null, so that row writes an
    // empty file.
    QTest::addColumn<QByteArray>("bytes"); // empty: a picture of 801 by 451
    QTest::addColumn<QSize>("view");
    QTest::newRow("a picture") << QByteArray() << QSize(400, 225);
    QTest::newRow("a file that is no picture") << QByteArray("not a picture") << QSize(0, 0);
    QTest::newRow("an empty file") << QByteArray("") << QSize(0, 0);
}

void TestHyphenOne::pictureSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, view);
    makeLessons({});
    const QString path = tmp->filePath("lessons/hyphenate/Nar-saq.png");
    if (bytes.isNull())
        QVERIFY(LessonFixture::writePicture(path, 801, 451));
    else
        QVERIFY(LessonFixture::writeFile(path, bytes));

    HyphenOne *window = openAt("Nar-saq");
    QVERIFY(window);
    // A picture that cannot be read gives a 0 x 0 view, but its name is still offered and judged.
    QCOMPARE(viewSize(window), view);
    // The name is in the answer line all the same, and can be judged.
    QCOMPARE(answerOf(window)->text(), QString("Narsaq"));
    answerOf(window)->setText("Nar-saq");
    button(window, "Check")->click();
    QCOMPARE(DrillProbe::verdictLabel(window)->text(), verdict("darkgreen", "Korrekt!"));
}

void TestHyphenOne::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("next");
    QTest::newRow("yes") << "Ja, næste øvelse" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestHyphenOne::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, next);
    makeLessons({});
    // The listening marker lets the next drill, ListenFour, find its folder when the user says
    // yes.
    QVERIFY(LessonFixture::writeWav(tmp->filePath("lessons/listening/4/ima.wav")));
    menu->showHyphenOne();
    QPointer<HyphenOne> window = openWindow<HyphenOne>();
    QVERIFY(window);

    // The last town given up: the box with the answer, then the question.
    button(window, "Check")->click();
    // A wrong answer on the only other town makes the give-up button appear.
    answerOf(window)->setText("Nu-uk");
    button(window, "Check")->click();
    BoxAnswerer boxes;
    // The first OK closes the answer box, and the second answer goes to the end question.
    boxes.then("OK").then(answer);
    button(window, "Giv op...")->click();
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen.at(1).title, QString("Færdig!"));
    QCOMPARE(boxes.seen.at(1).text,
             QString("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"));
    QCOMPARE(boxes.seen.at(1).buttons,
             (QStringList{"Ja, næste øvelse", "Nej, tilbage til menuen"}));
    // The window is deleted, not only hidden. QTRY_VERIFY spins the event loop until the QPointer
    // clears.
    QTRY_VERIFY(window.isNull());
    QCOMPARE(openWindow<ListenFour>() != nullptr, next);
}

void TestHyphenOne::noPictures()
{
    // Without its marker the drill looks in the working folder, which has no
    // pictures.
    QVERIFY(LessonFixture::writeFile(tmp->filePath("lessons/hyphenate/Nuuk.jpg"), "x"));
    // Nuuk.jpg is not the Nuuk.png marker, so the drill shows its error box and opens no window.
    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showHyphenOne();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Data Error!"));
    QCOMPARE(boxes.seen.first().text, QString("Failed to read data files!"));
    QCOMPARE(openWindows<HyphenOne>().size(), 0);
}

void TestHyphenOne::demoLessons()
{
    // The generated lessons: Nuuk and at least six more towns, each named by
    // its syllables, each one a picture.
    const QStringList towns = QDir(KAVELU_DEMO_LESSONS "/hyphenate").entryList({"*.png"});
    QVERIFY(towns.contains("Nuuk.png"));
    QVERIFY(towns.size() >= 7);
    TaskChooser demo(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}}, nullptr);
    demo.showHyphenOne();
    HyphenOne *window = openWindow<HyphenOne>();
    QVERIFY(window);
    // Each town's picture name, and nothing else, is its right answer.
    QStringList seen;
    // For each town shown, exactly one picture's name without hyphens must match, so the right
    // answer is never ambiguous. The picture must load with a width above zero, and its hyphenated
    // name must be judged right.
    for (int i = 0; i < towns.size(); ++i) {
        const QString name = answerOf(window)->text();
        seen.append(name);
        QStringList answers;
        for (const QString &town : towns)
            if (QFileInfo(town).baseName().remove('-') == name)
                answers.append(QFileInfo(town).baseName());
        QCOMPARE(answers.size(), 1);
        QVERIFY(viewSize(window).width() > 0);
        answerOf(window)->setText(answers.first());
        button(window, "Check")->click();
        QCOMPARE(DrillProbe::verdictLabel(window)->text(), verdict("darkgreen", "Korrekt!"));
        if (i + 1 < towns.size())
            button(window, "Næste ord")->click();
    }
    QStringList names;
    for (const QString &town : towns)
        names.append(QFileInfo(town).baseName().remove('-'));
    names.sort();
    seen.sort();
    // Sorted, the names shown equal the picture names without hyphens, so every town appears once
    // and only once.
    QCOMPARE(seen, names);
}

QTEST_MAIN(TestHyphenOne)
#include "tst_hyphenone.moc"
