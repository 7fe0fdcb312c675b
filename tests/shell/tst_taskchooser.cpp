/*
 * Builds TaskChooser menus over a temporary lessons folder that has Danish and English catalogues.
 * The tests check the menu's layout, texts, pictures and the slot behind each button, then the PDF
 * slots, the welcome flag and switching language. initTestCase builds the folder once and points
 * QSettings into the temporary folder. Before each test, init clears the settings and installs the
 * Danish catalogue, and cleanup removes it afterwards. A UrlCatcher registered for file URLs
 * records what the PDF slots hand to QDesktopServices, so nothing is actually opened.
 */
#include "drillprobe.h"
#include "lectureplayer.h"
#include "lessoncatalogue.h"
#include "lessonfixture.h"
#include "taskchooser.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Collects the addresses handed to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Filled in call order by open; init and pdfSlots clear it.
    QList<QUrl> urls;
public slots:
    // setUrlHandler names this method by "open", so it must stay a slot taking a const QUrl
    // reference.
    void open(const QUrl &url) { urls.append(url); }
};

class TestTaskChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rows();
    void columns();
    void pictures_data();
    void pictures();
    void wiring_data();
    void wiring();
    void pdfSlots_data();
    void pdfSlots();
    void lectureOneRemembersWelcome();
    void toggleLanguage();
    void toggleLanguageWithoutCatalogue_data();
    void toggleLanguageWithoutCatalogue();

private:
    // Lives as long as the test object, so the lessons folder and settings file last across all
    // tests.
    QTemporaryDir tmp;
    QString lessons;
    // Reloaded by init and by several tests. Each menu from makeMenu gets a pointer to it, so what
    // it holds decides the menu's language.
    LessonCatalogue translator;
    UrlCatcher catcher;
    std::unique_ptr<TaskChooser> makeMenu();
};

namespace
{

// Creates the parent folders first. The image format follows the file's suffix, which here is
// always .png.
void drawPicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(image.save(path));
}

QList<QPushButton *> buttonsOf(QWidget *menu)
{
    return menu->findChildren<QPushButton *>();
}

// Matches the whole text, leading "   - " and line breaks included; returns null when no button
// matches. When two buttons share a text, the first found wins.
QPushButton *buttonWithText(QWidget *menu, const QString &text)
{
    for (QPushButton *b : buttonsOf(menu))
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

void TestTaskChooser::initTestCase()
{
    // Together with the IniFormat path below, these names make every default-constructed
    // QSettings, in the tests and in the menu, use one file under tmp/config.
    QCoreApplication::setOrganizationName("Kavelu");
    QCoreApplication::setApplicationName("Kavelu");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp.filePath("config"));

    lessons = tmp.filePath("lessons");
    QVERIFY(LessonFixture::makeLessonFolder(lessons));
    QVERIFY(QDir().mkpath(lessons + "/i18n"));
    // The real catalogues come from the demo lessons, so the menu texts checked below are the
    // program's own.
    for (const char *qm : {"texts_da.qm", "texts_en.qm"})
        QVERIFY(QFile::copy(QString(KAVELU_DEMO_LESSONS "/i18n/") + qm, lessons + "/i18n/" + qm));
    // These sizes feed the scaling checks in pictures and toggleLanguage: 170 x 100, 40 x 40, 60 x
    // 120 and 300 x 300.
    drawPicture(lessons + "/images/welcome.png", 170, 100);
    drawPicture(lessons + "/1/danish/0.png", 40, 40);
    drawPicture(lessons + "/1/english/0.png", 60, 120);
    drawPicture(lessons + "/images/pdf.png", 300, 300);

    // Routes every file URL handed to QDesktopServices to catcher.open.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
}

void TestTaskChooser::init()
{
    // Clears keys such as done_welcome and language that earlier tests stored.
    QSettings().clear();
    // pdfSlots and toggleLanguageWithoutCatalogue load other catalogues, so Danish is restored
    // before each test.
    translator.load(lessons + "/i18n/texts_da.qm");
    QCoreApplication::installTranslator(&translator);
    catcher.urls.clear();
}

void TestTaskChooser::cleanup()
{
    QCoreApplication::removeTranslator(&translator);
}

std::unique_ptr<TaskChooser> TestTaskChooser::makeMenu()
{
    return std::make_unique<TaskChooser>(LessonPathSet{{8358, lessons}}, &translator);
}

void TestTaskChooser::rows()
{
    auto menu = makeMenu();
    QCOMPARE(menu->windowTitle(), QString("Kavelu"));
    QCOMPARE(menu->contentsMargins(), QMargins(5, 5, 5, 5));
    for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        QVERIFY(menu->windowFlags() & hint);

    // Entries are the buttons starting with "   - ". Headings are buttons with the bold
    // stylesheet. Any other button is counted in neither group.
    int headingButtons = 0, entries = 0;
    for (QPushButton *b : buttonsOf(menu.get())) {
        QVERIFY(b->isFlat());
        if (b->text().startsWith("   - "))
            ++entries;
        else if (b->styleSheet() == "font-weight: bold; text-align: left;")
            ++headingButtons;
    }
    QCOMPARE(headingButtons, 8);
    QCOMPARE(entries, 32);

    QStringList headingLabels, pictures;
    for (QLabel *l : menu->findChildren<QLabel *>()) {
        if (l->styleSheet() == "font-weight: bold; text-align: left;")
            headingLabels.append(l->text());
        else if (l->text().isEmpty())
            pictures.append(l->objectName());
    }
    // Of all the headings, only these two are bold labels rather than buttons.
    QCOMPARE(headingLabels, (QStringList{"Øvelser i ordbygning:\nForstå, sammenkæd selv, oversæt",
                                         "Appendix og andet"}));
    QCOMPARE(pictures.size(), 10);
    QVERIFY(buttonWithText(menu.get(), "Forelæsning 1: De \"sære\" lyd"));
    QVERIFY(buttonWithText(menu.get(), "   - Kapitel 3 (manuskriptudgave) af\n'Ulmarka'"));
}

void TestTaskChooser::columns()
{
    // Each column, top to bottom: every row's heading, then its entries.
    auto menu = makeMenu();
    // The outer layout is horizontal, with one column layout per item. Each row in a column pairs
    // a picture label with a layout holding the heading and its entries.
    auto *outer = qobject_cast<QHBoxLayout *>(menu->layout());
    QVERIFY(outer);
    QList<QStringList> columns;
    for (int c = 0; c < outer->count(); ++c) {
        QStringList texts;
        QLayout *column = outer->itemAt(c)->layout();
        QVERIFY(column);
        for (int r = 0; r < column->count(); ++r) {
            QLayout *row = column->itemAt(r)->layout();
            QVERIFY(row && row->count() == 2);
            QVERIFY(qobject_cast<QLabel *>(row->itemAt(0)->widget()));
            QLayout *buttons = row->itemAt(1)->layout();
            QVERIFY(buttons);
            for (int b = 0; b < buttons->count(); ++b) {
                QWidget *w = buttons->itemAt(b)->widget();
                auto *label = qobject_cast<QLabel *>(w);
                auto *button = qobject_cast<QPushButton *>(w);
                QVERIFY(label || button);
                // The "label " prefix sets headings shown as labels apart from buttons with the
                // same text.
                texts.append(label ? "label " + label->text() : button->text());
            }
        }
        columns.append(texts);
    }
    const QList<QStringList> expected = {
        {"Velkomst ved Sanuvek Orvelund", "Forelæsning 1: De \"sære\" lyd",
         "   - Udtaleøvelse 1.1: Gentag", "   - Udtaleøvelse 1.2: Diktat",
         "   - Forelæsning 1 som PDF", "Forelæsning 2: Typiske danskerfejl",
         "   - Lydøvelse 1.1: En eller to konsonanter", "   - Lydøvelse 1.2: r eller ikke r",
         "   - Lydøvelse 1.3: tt eller ts eller t", "   - Forelæsning 2 som PDF",
         "Forelæsning 3: Tonerne og de lange ord", "   - Stavelsesdeling af bynavne",
         "   - Lydøvelse 1.4: Skriv hvad du hørte", "   - Skærmtekstsøvelse 1.1: Stavelsesdeling",
         "   - Skærmtekstsøvelse 1.2: Udtale", "   - Forelæsning 3 som PDF"},
        {"Forelæsning 4: Træning og opsamling", "   - Minidialog 1.1: Gentag",
         "   - Minidialog 1.2: Giv respons", "   - Minidialog 1.3: Stil spørgsmål",
         "   - Diktat af Sanu's velkomst", "   - Forelæsning 4 som PDF",
         "Forelæsning 5.1: Gloserne i lektion 1", "   - Lyt, forstå, gentag",
         "   - Forelæsning 5 som PDF", "Forelæsning 5.2: Grammatikken i lektion 1",
         "   - Strukturøvelse 1.1: Lydopfattelse", "   - Strukturøvelse 1.2: Dan nye ord",
         "   - Strukturøvelse 1.3: Lyt, forstå, dan ord", "   - Strukturøvelse 2.1: Dan nye ord",
         "   - Strukturøvelse 2.2: Lyt, forstå, dan ord", "   - Strukturøvelse 3.1: Dan nye ord",
         "   - Strukturøvelse 3.2: Lyt, forstå, dan ord", "   - Forelæsning 5 som PDF"},
        {"label Øvelser i ordbygning:\nForstå, sammenkæd selv, oversæt",
         "   - Ordbygning: Reception", "   - Ordbygning: Produktion",
         "   - Ordbygning: Oversættelse", "label Appendix og andet",
         "   - Kapitel 3 (manuskriptudgave) af\n'Ulmarka'", "   - Indstikshæfte som PDF",
         "Change language to English"},
    };
    QCOMPARE(columns, expected);
}

void TestTaskChooser::pictures_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QSize>("shown");
    // The longer side becomes 85 and the ratio is kept. 170 x 100 is halved to 85 x 50, and both
    // square pictures become 85 x 85 whether enlarged or reduced. Row 2 has no picture drawn, so
    // its label holds a null pixmap.
    QTest::newRow("170 x 100 shown at 85 x 50") << 0 << QSize(85, 50);
    QTest::newRow("40 x 40 enlarged to 85 x 85") << 1 << QSize(85, 85);
    QTest::newRow("300 x 300 reduced to 85 x 85") << 8 << QSize(85, 85);
    QTest::newRow("missing picture: none") << 2 << QSize();
}

void TestTaskChooser::pictures()
{
    QFETCH(int, row);
    QFETCH(QSize, shown);
    auto menu = makeMenu();
    QList<QLabel *> pictures;
    for (QLabel *l : menu->findChildren<QLabel *>())
        if (l->text().isEmpty())
            pictures.append(l);
    // Labels are made row by row, so the n-th picture label belongs to row n.
    const QPixmap pixmap = pictures.at(row)->pixmap(Qt::ReturnByValue);
    if (shown.isValid())
        QCOMPARE(pixmap.size(), shown);
    else
        QVERIFY(pixmap.isNull());
}

void TestTaskChooser::wiring_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("slot");
    // Pairs each button text with its slot signature; the signature also names the data row.
    const QList<QPair<const char *, const char *>> table = {
        {"Velkomst ved Sanuvek Orvelund", "showWelcomePlayer()"},
        {"Forelæsning 1: De \"sære\" lyd", "showLectureOne()"},
        {"   - Udtaleøvelse 1.1: Gentag", "showPronounceOne()"},
        {"   - Udtaleøvelse 1.2: Diktat", "showPronounceTwo()"},
        {"   - Forelæsning 1 som PDF", "showLectureOnePDF()"},
        {"Forelæsning 2: Typiske danskerfejl", "showLectureTwo()"},
        {"   - Lydøvelse 1.1: En eller to konsonanter", "showListenOne()"},
        {"   - Lydøvelse 1.2: r eller ikke r", "showListenTwo()"},
        {"   - Lydøvelse 1.3: tt eller ts eller t", "showListenThree()"},
        {"   - Forelæsning 2 som PDF", "showLectureTwoPDF()"},
        {"Forelæsning 3: Tonerne og de lange ord", "showLectureThree()"},
        {"   - Stavelsesdeling af bynavne", "showHyphenOne()"},
        {"   - Lydøvelse 1.4: Skriv hvad du hørte", "showListenFour()"},
        {"   - Skærmtekstsøvelse 1.1: Stavelsesdeling", "showWelcomeOne()"},
        {"   - Skærmtekstsøvelse 1.2: Udtale", "showWelcomeTwo()"},
        {"   - Forelæsning 3 som PDF", "showLectureThreePDF()"},
        {"Forelæsning 4: Træning og opsamling", "showLectureFour()"},
        {"   - Minidialog 1.1: Gentag", "showDialogOne()"},
        {"   - Minidialog 1.2: Giv respons", "showDialogTwo()"},
        {"   - Minidialog 1.3: Stil spørgsmål", "showDialogThree()"},
        {"   - Diktat af Sanu's velkomst", "showWelcomeWords()"},
        {"   - Forelæsning 4 som PDF", "showLectureFourPDF()"},
        {"Forelæsning 5.1: Gloserne i lektion 1", "showLectureFiveOne()"},
        {"   - Lyt, forstå, gentag", "showListenRepeatPlayer()"},
        {"Forelæsning 5.2: Grammatikken i lektion 1", "showLectureFiveTwo()"},
        {"   - Strukturøvelse 1.1: Lydopfattelse", "showStructureOne()"},
        {"   - Strukturøvelse 1.2: Dan nye ord", "showStructureTwo()"},
        {"   - Strukturøvelse 1.3: Lyt, forstå, dan ord", "showStructureThree()"},
        {"   - Strukturøvelse 2.1: Dan nye ord", "showStructureFour()"},
        {"   - Strukturøvelse 2.2: Lyt, forstå, dan ord", "showStructureFive()"},
        {"   - Strukturøvelse 3.1: Dan nye ord", "showStructureSix()"},
        {"   - Strukturøvelse 3.2: Lyt, forstå, dan ord", "showStructureSeven()"},
        {"   - Ordbygning: Reception", "showUpdownOne()"},
        {"   - Ordbygning: Produktion", "showUpdownTwo()"},
        {"   - Ordbygning: Oversættelse", "showUpdownThree()"},
        {"   - Kapitel 3 (manuskriptudgave) af\n'Ulmarka'", "showGrammaticaPDF()"},
        {"   - Indstikshæfte som PDF", "showPamphletPDF()"},
        {"Change language to English", "toggleLanguage()"},
    };
    for (const auto &row : table)
        QTest::newRow(row.second) << QString::fromUtf8(row.first) << QString(row.second);
}

void TestTaskChooser::wiring()
{
    QFETCH(QString, text);
    QFETCH(QString, slot);
    auto menu = makeMenu();
    QPushButton *button = buttonWithText(menu.get(), text);
    QVERIFY2(button, qPrintable(text));
    // Disconnecting succeeds only where the button was wired to exactly this slot.
    const QByteArray member = QByteArray::number(QSLOT_CODE) + slot.toLatin1();
    // disconnect returns true only if this exact button-to-slot connection existed.
    QVERIFY(QObject::disconnect(button, SIGNAL(clicked()), menu.get(), member.constData()));
}

void TestTaskChooser::pdfSlots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("file");
    const QList<QPair<const char *, const char *>> danish = {
        {"showLectureOnePDF", "./1/danish/lecture.pdf"},
        {"showLectureTwoPDF", "./2/danish/lecture.pdf"},
        {"showLectureThreePDF", "./3/danish/lecture.pdf"},
        {"showLectureFourPDF", "./4/danish/lecture.pdf"},
        {"showLectureFivePDF", "./5_1/danish/lecture.pdf"},
        {"showGrammaticaPDF", "./grammatica/danish.pdf"},
        {"showPamphletPDF", "./pamphlet/danish.pdf"},
    };
    for (const auto &row : danish) {
        // The English path swaps every "danish" for "english": ./1/danish/lecture.pdf becomes
        // ./1/english/lecture.pdf, and ./grammatica/danish.pdf becomes ./grammatica/english.pdf.
        QString english = QString(row.second).replace("danish", "english");
        QTest::newRow(qPrintable(QString("da ") + row.first)) << "da" << row.first << row.second;
        QTest::newRow(qPrintable(QString("en ") + row.first)) << "en" << row.first << english;
    }
}

void TestTaskChooser::pdfSlots()
{
    QFETCH(QString, language);
    QFETCH(QString, slot);
    QFETCH(QString, file);
    // A file starting with a PDF header gives the slot an existing booklet to hand on.
    QVERIFY(LessonFixture::writeFile(lessons + "/" + file, "%PDF-1.4\n"));
    // The catalogue is loaded before the menu is built, so the language's folder decides which
    // file the slot opens.
    translator.load(lessons + "/i18n/texts_" + language + ".qm");
    auto menu = makeMenu();
    QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.toLatin1().constData()));
    // Exactly one URL, the local path of the booklet, reaches the desktop.
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(lessons + "/" + file)});

    // A booklet that is missing opens nothing and says nothing.
    QVERIFY(QFile::remove(lessons + "/" + file));
    catcher.urls.clear();
    QVERIFY(QMetaObject::invokeMethod(menu.get(), slot.toLatin1().constData()));
    QVERIFY(catcher.urls.isEmpty());
}

void TestTaskChooser::lectureOneRemembersWelcome()
{
    auto menu = makeMenu();
    // init cleared the settings, so only showLectureOne can set this key.
    QVERIFY(!QSettings().contains("done_welcome"));
    menu->showLectureOne();
    QCOMPARE(QSettings().value("done_welcome"), QVariant(true));
    // The lecture plays a temporary copy of its video, which closing the
    // lecture removes.
    LecturePlayer *lecture = DrillProbe::openWindow<LecturePlayer>();
    QVERIFY(lecture);
    const QString copy = DrillProbe::soundFile(lecture);
    QVERIFY2(copy.startsWith(QDir::tempPath() + "/"), qPrintable(copy));
    QVERIFY(QFileInfo(copy).isFile());
    lecture->close();
    QVERIFY(!QFileInfo::exists(copy));
    // Runs the deferred deletions posted so far, before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestTaskChooser::toggleLanguage()
{
    auto first = makeMenu();
    first->show();
    // Because the stored value is not exactly english, the toggle still stores english, as checked
    // right after.
    QSettings().setValue("language", "English"); // not the same as "english"

    first->toggleLanguage();
    QCOMPARE(QSettings().value("language").toString(), QString("english"));
    QList<TaskChooser *> menus;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<TaskChooser *>(w))
            menus.append(m);
    // The toggle builds a new menu and only hides the first, so both remain top-level widgets.
    QCOMPARE(menus.size(), 2);
    TaskChooser *second = menus.at(0) == first.get() ? menus.at(1) : menus.at(0);
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
    // The new menu speaks English and shows the English pictures.
    QVERIFY(buttonWithText(second, "Lecture 1: The \"strange\" sounds"));
    QVERIFY(buttonWithText(second, "   - Pronunciation drill 1.1: Repeat"));
    QVERIFY(buttonWithText(second, "Skift sprog til dansk"));
    QList<QLabel *> pictures;
    for (QLabel *l : second->findChildren<QLabel *>())
        if (l->text().isEmpty())
            pictures.append(l);
    // The English picture of row 1 is 60 x 120: scaling the 120 side to 85 gives 60 × 85 / 120 =
    // 42.5, shown as 42.
    QCOMPARE(pictures.at(1)->pixmap(Qt::ReturnByValue).size(), QSize(42, 85));
    // The new menu carries over the same lesson folders.
    QCOMPARE(second->lessonPaths, first->lessonPaths);

    second->toggleLanguage();
    QCOMPARE(QSettings().value("language").toString(), QString("danish"));
    int visible = 0, hidden = 0;
    TaskChooser *third = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<TaskChooser *>(w)) {
            (m->isVisible() ? visible : hidden)++;
            if (m->isVisible())
                third = m;
        }
    QCOMPARE(visible, 1);
    // The first and second menus stay hidden, and only the third is shown.
    QCOMPARE(hidden, 2);
    QVERIFY(buttonWithText(third, "Forelæsning 1: De \"sære\" lyd"));
    // No one owns the menus made by the toggles, so they are deleted here; first goes with its
    // unique_ptr.
    delete third;
    delete second;
}

void TestTaskChooser::toggleLanguageWithoutCatalogue_data()
{
    // The catalogue that the translator holds before the switch, and the
    // language stored then and after it.
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("from Danish to English") << "da"
                                            << ""
                                            << "english";
    // The English texts must go: an emptied translator and one that kept
    // its old catalogue look different only here.
    QTest::newRow("from English to Danish") << "en"
                                            << "english"
                                            << "danish";
}

void TestTaskChooser::toggleLanguageWithoutCatalogue()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The load must succeed, or the row would not test a switch away from a loaded catalogue.
    QVERIFY(translator.load(lessons + "/i18n/texts_" + catalogue + ".qm"));
    if (!before.isEmpty())
        QSettings().setValue("language", before);
    // Lessons without catalogues: the new menu shows the Danish texts, even
    // with a catalogue named ".qm" in the working folder.
    QTemporaryDir folders;
    const QString bare = folders.filePath("bare");
    QVERIFY(LessonFixture::makeLessonFolder(bare));
    const QString work = folders.filePath("work");
    QVERIFY(QDir().mkpath(work));
    // A catalogue named just ".qm" in the working folder must not be picked up by the new menu.
    QVERIFY(QFile::copy(lessons + "/i18n/texts_en.qm", work + "/.qm"));
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work));

    // The bare folder has no i18n catalogues, so the switch has no file to load.
    TaskChooser first(LessonPathSet{{8358, bare}}, &translator);
    first.toggleLanguage();
    // The working folder is restored before any check, so a failing check cannot leave it changed.
    QDir::setCurrent(startFolder);
    QCOMPARE(QSettings().value("language").toString(), after);
    TaskChooser *second = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<TaskChooser *>(w))
            if (m->isVisible())
                second = m;
    QVERIFY(second);
    QVERIFY(buttonWithText(second, "Forelæsning 1: De \"sære\" lyd"));
    // first lives on the stack, so only the menu made by the toggle needs deleting.
    delete second;
}

QTEST_MAIN(TestTaskChooser)
#include "tst_taskchooser.moc"
