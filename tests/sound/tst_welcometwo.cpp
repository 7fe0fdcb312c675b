/*
 * Drives the second welcome exercise from start to end. Each test writes a lessons folder into a
 * fresh temporary directory, asks a TaskChooser to show the exercise, finds the WelcomeTwo window
 * that opens and clicks its next-word button while checking the highlighted text label and the
 * fixed size of the picture view. Message boxes are answered by a BoxAnswerer set up before the
 * step that raises them, and a ModalGuard records any other modal dialog, which cleanup requires
 * to be none. init moves the working folder to an unrelated place, so the window has to find its
 * files through the lesson path given to TaskChooser; cleanup moves it back before closing windows
 * and deleting the folder.
 */
#include "boxanswerer.h"
#include "drillprobe.h"
#include "lessonfixture.h"
#include "scalinggraphicsview.h"
#include "taskchooser.h"
#include "welcometwo.h"

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using DrillProbe::button;
using DrillProbe::openWindow;
using DrillProbe::openWindows;

class TestWelcomeTwo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsWindow();
    void wordByWord_data();
    void wordByWord();
    void pictureSize_data();
    void pictureSize();
    void endQuestion_data();
    void endQuestion();
    void failures_data();
    void failures();
    void demoLessons();

private:
    // The welcome folder with this text and a picture of 40 by 20 pixels
    // for each name.
    void makeLessons(const QByteArray &text, const QStringList &pictures);

    // Recreated in init and dropped in cleanup, so every test starts with an empty lessons folder;
    // menu points at its lessons subfolder.
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TaskChooser> menu;
    // Created after menu in init; its unexpected list must still be empty when cleanup runs.
    std::unique_ptr<DrillProbe::ModalGuard> modalGuard;
    // Working folder at the start of the run, restored in cleanup before windows close and the
    // temporary folder is deleted.
    QString startFolder;
};

namespace
{

QLabel *textLabelOf(QWidget *window)
{
    return window->findChild<QLabel *>("textLabel");
}

ScalingGraphicsView *viewOf(QWidget *window)
{
    return window->findChild<ScalingGraphicsView *>();
}

QSize viewSize(QWidget *window)
{
    // Returns the view's fixed size, or (-1, -1) when minimum and maximum differ, so a comparison
    // with an expected size also fails for a resizable view.
    ScalingGraphicsView *view = viewOf(window);
    if (view->minimumSize() != view->maximumSize())
        return QSize(-1, -1);
    return view->minimumSize();
}

} // namespace

void TestWelcomeTwo::initTestCase()
{
    // Standard paths point to test locations, so runs do not touch the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // Lets cleanup close every window without the application quitting.
    qApp->setQuitOnLastWindowClosed(false);
    startFolder = QDir::currentPath();
}

void TestWelcomeTwo::init()
{
    tmp.reset(new QTemporaryDir);
    // The lessons path need not exist yet; tests write lessons/welcome/ under it, and the failures
    // rows depend on it being absent or incomplete.
    menu.reset(new TaskChooser(LessonPathSet{{8358, tmp->filePath("lessons")}}, nullptr));
    modalGuard.reset(new DrillProbe::ModalGuard);
    QVERIFY(QDir().mkpath(tmp->filePath("elsewhere")));
    // Working from an unrelated empty folder checks that the window's data come from the lesson
    // path and not from a relative lookup.
    QVERIFY(QDir::setCurrent(tmp->filePath("elsewhere")));
}

void TestWelcomeTwo::cleanup()
{
    // Restored first, so the temporary folder is no longer the working folder when it is deleted.
    QDir::setCurrent(startFolder);
    DrillProbe::closeAll();
    // Any modal dialog that no BoxAnswerer expected fails the test here.
    QCOMPARE(modalGuard->unexpected, QStringList());
    menu.reset();
    tmp.reset();
}

void TestWelcomeTwo::makeLessons(const QByteArray &text, const QStringList &pictures)
{
    const QString folder = tmp->filePath("lessons/welcome/");
    QVERIFY(LessonFixture::writeFile(folder + "input.txt", text));
    for (const QString &picture : pictures)
        QVERIFY(LessonFixture::writePicture(folder + picture, 40, 20));
}

void TestWelcomeTwo::showsWindow()
{
    makeLessons("Tikilluarit Kavelumut!", {"1.png", "2.png"});
    menu->showWelcomeTwo();
    WelcomeTwo *window = openWindow<WelcomeTwo>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Skærmtekstsøvelse 1.2: Udtale"));
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    // The instruction shows its angle brackets as written.
    auto *instruction = window->findChildren<QLabel *>().first();
    QCOMPARE(instruction->textFormat(), Qt::PlainText);
    QVERIFY(instruction->text().contains("Tryk <Næste ord> efter hvert ord"));
    QVERIFY(instruction->wordWrap());

    QLabel *text = textLabelOf(window);
    QVERIFY(text->wordWrap());
    QCOMPARE(text->minimumWidth(), 700);
    QVERIFY(button(window, "Næste ord"));
    // Only a next-word button; this exercise has no check button.
    QVERIFY(!button(window, "Check"));

    ScalingGraphicsView *view = viewOf(window);
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(view->renderHints() & QPainter::SmoothPixmapTransform);
    QVERIFY(view->renderHints() & QPainter::Antialiasing);
    QCOMPARE(view->scene()->backgroundBrush().color(), QColor(255, 255, 255));
    const QList<QGraphicsItem *> items = view->scene()->items();
    // One pixmap item and nothing else; the scene rectangle equals its 40 by 20 pixels, so the
    // view scales the whole picture.
    QCOMPARE(items.size(), 1);
    auto *picture = static_cast<QGraphicsPixmapItem *>(items.first());
    QCOMPARE(picture->transformationMode(), Qt::SmoothTransformation);
    QCOMPARE(picture->pixmap().size(), QSize(40, 20));
    QCOMPARE(view->scene()->sceneRect(), QRectF(0, 0, 40, 20));
}

void TestWelcomeTwo::wordByWord_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("files"); // "name=width" a picture 20 pixels high; else not one
    QTest::addColumn<QStringList>("shown"); // the text label, step by step
    QTest::addColumn<QList<int>>("widths"); // the view's width, step by step

    // The expected label text is built from these templates: the whole text one size larger, the
    // current word bold and blue, everything else as written.
    const QString blue = "<font color='blue'><b>%1</b></font>";
    const QString big = "<font size='+2'>%1</font>";
    QTest::newRow("in the order of the text")
        << QByteArray("Tikilluarit Kavelumut! Qujanaq!")
        << QStringList{"01.png=20", "02.png=40", "03.png=60"}
        << QStringList{big.arg(blue.arg("Tikilluarit") + " Kavelumut! Qujanaq!"),
                       big.arg("Tikilluarit " + blue.arg("Kavelumut!") + " Qujanaq!"),
                       big.arg("Tikilluarit Kavelumut! " + blue.arg("Qujanaq!"))}
        << QList<int>{10, 20, 30};
    // b, A, D, c sorted without case give A, b, c, D; with widths 20, 40, 60, 80 the views read
    // 10, 20, 30, 40 only if that order is kept.
    QTest::newRow("pictures sorted by name, letter case ignored")
        << QByteArray("a b c d") << QStringList{"b.png=40", "A.png=20", "D.PNG=80", "c.Png=60"}
        << QStringList{big.arg(blue.arg("a") + " b c d"), big.arg("a " + blue.arg("b") + " c d"),
                       big.arg("a b " + blue.arg("c") + " d"), big.arg("a b c " + blue.arg("d"))}
        << QList<int>{10, 20, 30, 40};
    // Only names ending in .png count: 1.png.txt and notes.jpg add no step, so two steps with
    // views 10 and 40.
    QTest::newRow("other files are no pictures of the text")
        << QByteArray("a b") << QStringList{"1.png=20", "1.png.txt", "notes.jpg", "2.png=80"}
        << QStringList{big.arg(blue.arg("a") + " b"), big.arg("a " + blue.arg("b"))}
        << QList<int>{10, 40};
    // Splitting on each single blank turns "a  b" into a, an empty word and b, so the middle step
    // highlights an empty span.
    QTest::newRow("two blanks hold an empty word")
        << QByteArray("a  b") << QStringList{"1.png=20", "2.png=40", "3.png=60"}
        << QStringList{big.arg(blue.arg("a") + "  b"), big.arg("a " + blue.arg("") + " b"),
                       big.arg("a  " + blue.arg("b"))}
        << QList<int>{10, 20, 30};
    // Only blanks divide: "b\nc" is one word, and the last word keeps its line break.
    QTest::newRow("a line break does not divide")
        << QByteArray("a b\nc d\n") << QStringList{"1.png=20", "2.png=40", "3.png=60"}
        << QStringList{big.arg(blue.arg("a") + " b\nc d\n"),
                       big.arg("a " + blue.arg("b\nc") + " d\n"),
                       big.arg("a b\nc " + blue.arg("d\n"))}
        << QList<int>{10, 20, 30};
    // No writing stacks more marks on a letter; thousands would take seconds
    // to lay out at each step.
    const QString marks = QString(QChar(0x301)).repeated(30);
    // 5000 marks after "a" are cut to 30 in the shown text, and "b" is still the second step.
    QTest::newRow("a letter under thousands of marks shows thirty")
        << ("a" + QString(QChar(0x301)).repeated(5000) + " b").toUtf8()
        << QStringList{"1.png=20", "2.png=40"}
        << QStringList{big.arg(blue.arg("a" + marks) + " b"),
                       big.arg("a" + marks + " " + blue.arg("b"))}
        << QList<int>{10, 20};
    // The text is escaped before the highlight markup is added around the word.
    QTest::newRow("markup in the text shows as written")
        << QByteArray("<i>aap</i> & naamik") << QStringList{"1.png=20", "2.png=40", "3.png=60"}
        << QStringList{big.arg(blue.arg("&lt;i&gt;aap&lt;/i&gt;") + " &amp; naamik"),
                       big.arg("&lt;i&gt;aap&lt;/i&gt; " + blue.arg("&amp;") + " naamik"),
                       big.arg("&lt;i&gt;aap&lt;/i&gt; &amp; " + blue.arg("naamik"))}
        << QList<int>{10, 20, 30};
    // Three pictures and two words: the third step shows the plain text with no span, but still
    // the third picture at width 30.
    QTest::newRow("a picture beyond the last word highlights nothing")
        << QByteArray("a b") << QStringList{"1.png=20", "2.png=40", "3.png=60"}
        << QStringList{big.arg(blue.arg("a") + " b"), big.arg("a " + blue.arg("b")), big.arg("a b")}
        << QList<int>{10, 20, 30};
}

void TestWelcomeTwo::wordByWord()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, files);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, widths);

    const QString folder = tmp->filePath("lessons/welcome/");
    QVERIFY(LessonFixture::writeFile(folder + "input.txt", text));
    for (const QString &file : files) {
        // "name=width" splits into two parts and becomes a picture 20 high; any other entry is
        // written as a text file, which must add no step.
        const QStringList nameAndWidth = file.split('=');
        if (nameAndWidth.size() == 2)
            QVERIFY(LessonFixture::writePicture(folder + nameAndWidth.first(),
                                                nameAndWidth.last().toInt(), 20));
        else
            QVERIFY(LessonFixture::writeFile(folder + file, "not a picture"));
    }

    menu->showWelcomeTwo();
    QPointer<WelcomeTwo> window = openWindow<WelcomeTwo>();
    QVERIFY(window);
    QLabel *label = textLabelOf(window);
    // Each step checks label and view, then advances; the last step gets no click here, so the end
    // question comes below.
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(label->text(), shown.at(i));
        // Pictures are 20 pixels high and shown at half size, so each view is 10 high and half the
        // picture's width.
        QCOMPARE(viewSize(window), QSize(widths.at(i), 10));
        if (i + 1 < shown.size())
            button(window, "Næste ord")->click();
    }

    // As many steps as pictures, then the end question.
    BoxAnswerer boxes;
    // The answer is queued before the click, since the box opens and is answered within click().
    boxes.then("Nej, tilbage til menuen");
    button(window, "Næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    // QPointer becomes null once the window is deleted; QTRY_VERIFY waits because the deletion may
    // be deferred.
    QTRY_VERIFY(window.isNull());
}

void TestWelcomeTwo::pictureSize_data()
{
    QTest::addColumn<QSize>("picture"); // an invalid size: a file that is no picture
    QTest::addColumn<QSize>("view");
    // Halving uses integer division: 801 by 451 gives 400 by 225, and 1 by 1 gives 0 by 0.
    QTest::newRow("odd sizes are cut") << QSize(801, 451) << QSize(400, 225);
    QTest::newRow("even sizes halve") << QSize(480, 240) << QSize(240, 120);
    QTest::newRow("one pixel") << QSize(1, 1) << QSize(0, 0);
    // An invalid QSize marks this row: 1.png then holds only the text "GIF89a", which gives no
    // picture and a 0 by 0 view.
    QTest::newRow("no picture at all") << QSize() << QSize(0, 0);
}

void TestWelcomeTwo::pictureSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, view);
    const QString folder = tmp->filePath("lessons/welcome/");
    QVERIFY(LessonFixture::writeFile(folder + "input.txt", "Qujanaq!"));
    if (picture.isValid())
        QVERIFY(LessonFixture::writePicture(folder + "1.png", picture.width(), picture.height()));
    else
        QVERIFY(LessonFixture::writeFile(folder + "1.png", "GIF89a"));

    menu->showWelcomeTwo();
    WelcomeTwo *window = openWindow<WelcomeTwo>();
    QVERIFY(window);
    QCOMPARE(viewSize(window), view);
    // The word is highlighted whether or not its picture could be shown.
    QCOMPARE(textLabelOf(window)->text(),
             QString("<font size='+2'><font color='blue'><b>Qujanaq!</b></font></font>"));
}

void TestWelcomeTwo::endQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("pdf");
    QTest::newRow("yes") << "Ja, åben PDF" << true;
    QTest::newRow("no") << "Nej, tilbage til menuen" << false;
    // Escape counts as no: the window closes and nothing is handed to the desktop.
    QTest::newRow("Escape") << BoxAnswerer::pressEscape << false;
}

void TestWelcomeTwo::endQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, pdf);
    makeLessons("Qujanaq!", {"1.png"});
    // The yes answer must open exactly this file.
    QVERIFY(LessonFixture::writeFile(tmp->filePath("lessons/3/danish/lecture.pdf"), "%PDF-1.4\n"));
    // Its urls list collects what the exercise asks the desktop to open.
    DrillProbe::UrlCatcher desktop;

    menu->showWelcomeTwo();
    QPointer<WelcomeTwo> window = openWindow<WelcomeTwo>();
    QVERIFY(window);
    BoxAnswerer boxes;
    boxes.then(answer);
    button(window, "Næste ord")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, QString("Færdig!"));
    QCOMPARE(boxes.seen.first().text,
             QString("Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?"));
    QCOMPARE(boxes.seen.first().buttons, (QStringList{"Ja, åben PDF", "Nej, tilbage til menuen"}));
    QTRY_VERIFY(window.isNull());
    if (pdf)
        QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(tmp->filePath("lessons") +
                                                               "/./3/danish/lecture.pdf")});
    else
        QVERIFY(desktop.urls.isEmpty());
}

void TestWelcomeTwo::failures_data()
{
    QTest::addColumn<QStringList>("files"); // in lessons/welcome/; a name ending in "/" is a folder
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("no welcome folder") << QStringList{} << "Missing Data Folder!"
                                       << "Could not change working folder to lessons/welcome/";
    // Without input.txt the folder counts as missing, with the same message as no folder at all.
    QTest::newRow("a welcome folder without input.txt")
        << QStringList{"1.png"} << "Missing Data Folder!"
        << "Could not change working folder to lessons/welcome/";
    // An input.txt made as a folder exists but cannot be opened, which gives the read error
    // instead.
    QTest::newRow("input.txt cannot be opened")
        << QStringList{"input.txt/", "1.png"} << "Read Error!"
        << "Could not open input.txt from data folder!";
    // Only .png files are pictures, so a .jpg and an extra text file still leave none.
    QTest::newRow("no pictures") << QStringList{"input.txt", "hyphenated.txt", "1.jpg"}
                                 << "Data Error!"
                                 << "Failed to read data files!";
}

void TestWelcomeTwo::failures()
{
    QFETCH(QStringList, files);
    QFETCH(QString, title);
    QFETCH(QString, text);
    for (const QString &file : files) {
        const QString path = tmp->filePath("lessons/welcome/" + file);
        if (file.endsWith('/'))
            QVERIFY(QDir().mkpath(path));
        else if (file.endsWith(".png"))
            QVERIFY(LessonFixture::writePicture(path, 10, 10));
        else
            QVERIFY(LessonFixture::writeFile(path, "Qujanaq!"));
    }

    BoxAnswerer boxes;
    boxes.then("OK");
    menu->showWelcomeTwo();
    // The box appears during showWelcomeTwo; once it is answered, no exercise window is left open.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, title);
    QCOMPARE(boxes.seen.first().text, text);
    QCOMPARE(openWindows<WelcomeTwo>().size(), 0);
}

void TestWelcomeTwo::demoLessons()
{
    // The generated lessons: one picture for each word, in the words' order.
    TaskChooser demo(LessonPathSet{{8358, KAVELU_DEMO_LESSONS}}, nullptr);
    demo.showWelcomeTwo();
    WelcomeTwo *window = openWindow<WelcomeTwo>();
    QVERIFY(window);
    QFile input(KAVELU_DEMO_LESSONS "/welcome/input.txt");
    QVERIFY(input.open(QIODevice::ReadOnly));
    // Words split on single blanks must match the .png files, sorted by name, one to one.
    const QStringList words = QString::fromUtf8(input.readAll()).split(' ');
    const QStringList pictures =
        QDir(KAVELU_DEMO_LESSONS "/welcome").entryList({"*.png"}, QDir::Files, QDir::Name);
    QCOMPARE(pictures.size(), words.size());
    for (int i = 0; i < words.size(); ++i) {
        // Each step's label holds its word, escaped, in bold.
        QVERIFY(textLabelOf(window)->text().contains("<b>" + words.at(i).toHtmlEscaped() + "</b>"));
        // A width above zero after halving means each demo picture is at least 2 pixels wide.
        QVERIFY(viewSize(window).width() > 0);
        if (i + 1 < words.size())
            button(window, "Næste ord")->click();
    }
}

QTEST_MAIN(TestWelcomeTwo)
#include "tst_welcometwo.moc"
