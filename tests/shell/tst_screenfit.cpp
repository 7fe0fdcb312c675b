// A window kept on the screen: what a lesson file puts in it (a long word,
// a table of markup, a huge picture) makes it no larger than the screen's
// free area, with its buttons inside it; every other window stays exactly
// as it would be. The offscreen screen is 800 x 600, smaller than some of
// the program's own windows.
#include "screenfit.h"
#include "taskchooser.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace
{

const QString table = "<table cellpadding=9999 cellspacing=9999 border=9999>"
                      "<tr><td>a</td><td>b</td><td>c</td></tr>"
                      "<tr><td>d</td></tr><tr><td>e</td></tr><tr><td>f</td></tr></table>";

// A drill window in small: its content, then a button.
struct Window {
    std::unique_ptr<QWidget> widget;
    QPushButton *button = nullptr;
};

// What the window shows: "short", "columns" (three labels that only
// together are wider than the screen), "own minimum" (a minimum size of the
// window's own larger than the screen), "long word", "long line",
// "table", "picture" (a widget of a fixed size larger than the screen) or
// "long text" (a word-wrapped label of many lines).
Window makeWindow(const QString &content)
{
    Window w;
    w.widget = std::make_unique<QWidget>(nullptr, Qt::Window);
    auto *layout = new QVBoxLayout;
    if (content == "columns") {
        auto *row = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            auto *column = new QLabel("Forelæsning 5.2: Grammatikken i lektion 1");
            column->setMinimumWidth(350);
            row->addWidget(column);
        }
        layout->addLayout(row);
    } else if (content == "picture") {
        auto *picture = new QWidget;
        picture->setFixedSize(4000, 3000);
        layout->addWidget(picture);
    } else {
        auto *label = new QLabel;
        label->setObjectName("content");
        label->setTextFormat(Qt::RichText);
        if (content == "long word")
            label->setText(QString(5000, 'a'));
        else if (content == "long line")
            label->setText("<h2>" + QString("qimmeq ").repeated(2000) + "</h2>");
        else if (content == "table")
            label->setText(table);
        else if (content == "long text")
            label->setText(QString("Tikilluarit Kavelumut! ").repeated(3000));
        else
            label->setText("Tikilluarit");
        label->setWordWrap(content == "long text");
        layout->addWidget(label);
    }
    w.button = new QPushButton("Gå til næste ord");
    layout->addWidget(w.button);
    w.widget->setLayout(layout);
    if (content == "own minimum")
        w.widget->setMinimumSize(1010, 335);
    return w;
}

QSize available()
{
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

bool onScreen(const QWidget *window)
{
    return QGuiApplication::primaryScreen()->availableGeometry().contains(window->frameGeometry());
}

// A catalogue that has only this one translation of the menu's heading
// "Appendix og andet".
class HeadingCatalogue : public QTranslator
{
public:
    explicit HeadingCatalogue(const QString &heading) : heading(heading) {}
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "TaskChooser") == 0 && qstrcmp(source, "Appendix og andet") == 0)
            return heading;
        return QString();
    }

private:
    QString heading;
};

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void untouched_data();
    void untouched();
    void heldOnScreen_data();
    void heldOnScreen();
    void backToItsOwnSize();
    void growsWhereItStands();
    void ownMinimumStays();
    void menu_data();
    void menu();
};

void TestScreenFit::untouched_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("short texts") << "short";
    QTest::newRow("columns that only together are wider than the screen") << "columns";
    QTest::newRow("a minimum size of its own larger than the screen") << "own minimum";
}

void TestScreenFit::untouched()
{
    QFETCH(QString, content);
    Window plain = makeWindow(content);
    Window kept = makeWindow(content);
    ScreenFit::keep(kept.widget.get());
    plain.widget->show();
    kept.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(kept.widget.get()));
    QCOMPARE(kept.widget->size(), plain.widget->size());
    QCOMPARE(kept.widget->minimumSize(), plain.widget->minimumSize());
    QCOMPARE(kept.widget->sizeHint(), plain.widget->sizeHint());
}

void TestScreenFit::heldOnScreen_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("a long word") << "long word";
    QTest::newRow("a long line of rich text") << "long line";
    QTest::newRow("a table of markup") << "table";
    QTest::newRow("a picture larger than the screen") << "picture";
    QTest::newRow("a long text in a word-wrapped label") << "long text";
}

void TestScreenFit::heldOnScreen()
{
    QFETCH(QString, content);
    Window w = makeWindow(content);
    ScreenFit::keep(w.widget.get());
    w.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.widget.get()));
    const QSize frame = w.widget->frameGeometry().size();
    QVERIFY2(frame.width() <= available().width() && frame.height() <= available().height(),
             qPrintable(QString("%1 x %2").arg(frame.width()).arg(frame.height())));
    QVERIFY(onScreen(w.widget.get()));
    // The button is whole, inside the window.
    QVERIFY(w.widget->rect().contains(w.button->geometry()));
    QVERIFY(w.button->height() >= w.button->minimumSizeHint().height());
}

void TestScreenFit::backToItsOwnSize()
{
    // A drill shows its items one after the other and fits itself to each;
    // the same items go to a window without the guard.
    Window plain = makeWindow("short");
    Window kept = makeWindow("short");
    ScreenFit::keep(kept.widget.get());
    plain.widget->show();
    kept.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(kept.widget.get()));
    auto show = [&](const QString &text) {
        for (Window *w : {&plain, &kept}) {
            w->widget->findChild<QLabel *>("content")->setText(text);
            w->widget->adjustSize();
        }
    };

    show(QString(5000, 'a'));
    QCoreApplication::processEvents();
    QVERIFY(kept.widget->frameGeometry().width() <= available().width());
    QVERIFY(onScreen(kept.widget.get()));

    // Back to short items, the window is its own again: the next item sets
    // its minimum size at once, as in the window without the guard.
    show("Tikilluarit");
    QCoreApplication::processEvents();
    show("Tikilluarit Kavelumut! Qanorippit? Ajunngilanga, qujanaq.");
    QCOMPARE(kept.widget->minimumSize(), plain.widget->minimumSize());
    QCOMPARE(kept.widget->size(), plain.widget->size());
}

void TestScreenFit::growsWhereItStands()
{
    // A window the student moved to the right grows with its next item: it
    // moves back onto the screen.
    Window w = makeWindow("short");
    ScreenFit::keep(w.widget.get());
    w.widget->move(500, 300);
    w.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.widget.get()));
    w.widget->findChild<QLabel *>("content")->setText(QString(5000, 'a'));
    w.widget->adjustSize();
    QCoreApplication::processEvents();
    QVERIFY2(onScreen(w.widget.get()), qPrintable(QString("%1, %2, %3 x %4")
                                                      .arg(w.widget->x())
                                                      .arg(w.widget->y())
                                                      .arg(w.widget->width())
                                                      .arg(w.widget->height())));
}

void TestScreenFit::ownMinimumStays()
{
    // The screen is narrower than the window's own minimum, which stays;
    // only what the long word would add is held back.
    Window w = makeWindow("own minimum");
    ScreenFit::keep(w.widget.get());
    w.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.widget.get()));
    w.widget->findChild<QLabel *>("content")->setText(table);
    w.widget->adjustSize();
    QCoreApplication::processEvents();
    QCOMPARE(w.widget->minimumWidth(), 1010);
    QCOMPARE(w.widget->width(), 1010);
    QVERIFY(w.widget->minimumHeight() >= 335);
    QVERIFY(w.widget->frameGeometry().height() <= available().height());
}

void TestScreenFit::menu_data()
{
    QTest::addColumn<QString>("heading");
    QTest::newRow("a heading of one long word") << QString(3000, 'x');
    QTest::newRow("a heading with a table") << table + "Appendix and more";
}

void TestScreenFit::menu()
{
    // The menu's texts come from the lessons folder's catalogue.
    QFETCH(QString, heading);
    HeadingCatalogue catalogue(heading);
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    TaskChooser menu(LessonPathSet{}, nullptr);
    QCoreApplication::removeTranslator(&catalogue);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QSize frame = menu.frameGeometry().size();
    QVERIFY2(frame.width() <= available().width() && frame.height() <= available().height(),
             qPrintable(QString("%1 x %2").arg(frame.width()).arg(frame.height())));
    QVERIFY(onScreen(&menu));
    for (const QPushButton *button : menu.findChildren<QPushButton *>())
        QVERIFY2(menu.rect().contains(button->geometry()), qPrintable(button->text()));
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
