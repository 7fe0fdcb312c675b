/*
 * Builds the main menu from a static table of rows and connects each heading and entry to a slot
 * that opens a lecture, an exercise window or a lesson PDF. The constructor walks the table once.
 * It groups consecutive rows with the same column number into one vertical column and lays the
 * columns side by side. Menu texts, lecture pictures and lesson folders go through tr(), so the
 * catalogue loaded at construction decides what is shown and which files open. Switching language
 * rewrites the setting, reloads the catalogue and builds a fresh menu, while checkFirstRun asks
 * about video codecs until a setting says they are present.
 */
#include "taskchooser.h"

#include "catalogue.h"
#include "dialogone.h"
#include "dialogthree.h"
#include "dialogtwo.h"
#include "hyphenone.h"
#include "lectureplayer.h"
#include "lessoncatalogue.h"
#include "lessonfile.h"
#include "listenfour.h"
#include "listenone.h"
#include "listenrepeatplayer.h"
#include "listenthree.h"
#include "listentwo.h"
#include "pronounceone.h"
#include "pronouncetwo.h"
#include "structureone.h"
#include "structurethree.h"
#include "structuretwo.h"
#include "updownone.h"
#include "updownthree.h"
#include "updowntwo.h"
#include "welcomeone.h"
#include "welcomeplayer.h"
#include "welcometwo.h"
#include "welcomewords.h"
#include "xvidtest.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

#include <vector>

namespace
{

// One button under a row's heading: its untranslated text and the slot signature, as SLOT()
// produces it, that its click calls.
struct MenuEntry {
    const char *text;
    const char *slot;
};

// A menu row: its column (rows of one column must be adjacent in the table), a picture path,
// whether that path is itself looked up in the catalogue, and a heading with its entries below.
struct MenuRow {
    int column;
    const char *picture;
    bool translatePicture;
    const char *heading;
    // A heading without a slot is a plain label.
    const char *headingSlot;
    std::vector<MenuEntry> entries;
};

// Indents entries under their heading; it is added after translation, so catalogue texts carry no
// prefix.
const char *const entryPrefix = "   - ";

// Built once, on the first call, and shared by every menu built later, including the one built
// when the language changes.
const std::vector<MenuRow> &menuRows()
{
    // The texts are only marked here, in the TaskChooser context that tr() uses in the
    // constructor. Row order matters beyond the display: the constructor singles out the appendix
    // row by index 8. The welcome picture is not marked and is read from the same path in every
    // language.
    static const std::vector<MenuRow> rows = {
        {1,
         "./images/welcome.png",
         false,
         QT_TRANSLATE_NOOP("TaskChooser", "Velkomst ved Sanuvek Orvelund"),
         SLOT(showWelcomePlayer()),
         {}},
        {1,
         QT_TRANSLATE_NOOP("TaskChooser", "./1/danish/0.png"),
         true,
         QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 1: De \"sære\" lyd"),
         SLOT(showLectureOne()),
         {{QT_TRANSLATE_NOOP("TaskChooser", "Udtaleøvelse 1.1: Gentag"), SLOT(showPronounceOne())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Udtaleøvelse 1.2: Diktat"), SLOT(showPronounceTwo())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 1 som PDF"), SLOT(showLectureOnePDF())}}},
        {1,
         QT_TRANSLATE_NOOP("TaskChooser", "./2/danish/0.png"),
         true,
         QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 2: Typiske danskerfejl"),
         SLOT(showLectureTwo()),
         {{QT_TRANSLATE_NOOP("TaskChooser", "Lydøvelse 1.1: En eller to konsonanter"),
           SLOT(showListenOne())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Lydøvelse 1.2: r eller ikke r"),
           SLOT(showListenTwo())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Lydøvelse 1.3: tt eller ts eller t"),
           SLOT(showListenThree())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 2 som PDF"), SLOT(showLectureTwoPDF())}}},
        {1,
         QT_TRANSLATE_NOOP("TaskChooser", "./3/danish/0.png"),
         true,
         QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 3: Tonerne og de lange ord"),
         SLOT(showLectureThree()),
         {{QT_TRANSLATE_NOOP("TaskChooser", "Stavelsesdeling af bynavne"), SLOT(showHyphenOne())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Lydøvelse 1.4: Skriv hvad du hørte"),
           SLOT(showListenFour())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Skærmtekstsøvelse 1.1: Stavelsesdeling"),
           SLOT(showWelcomeOne())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Skærmtekstsøvelse 1.2: Udtale"),
           SLOT(showWelcomeTwo())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 3 som PDF"),
           SLOT(showLectureThreePDF())}}},
        {2,
         QT_TRANSLATE_NOOP("TaskChooser", "./4/danish/0.png"),
         true,
         QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 4: Træning og opsamling"),
         SLOT(showLectureFour()),
         {{QT_TRANSLATE_NOOP("TaskChooser", "Minidialog 1.1: Gentag"), SLOT(showDialogOne())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Minidialog 1.2: Giv respons"), SLOT(showDialogTwo())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Minidialog 1.3: Stil spørgsmål"),
           SLOT(showDialogThree())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Diktat af Sanu's velkomst"), SLOT(showWelcomeWords())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 4 som PDF"), SLOT(showLectureFourPDF())}}},
        {2,
         QT_TRANSLATE_NOOP("TaskChooser", "./5_1/danish/0.png"),
         true,
         QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 5.1: Gloserne i lektion 1"),
         SLOT(showLectureFiveOne()),
         {{QT_TRANSLATE_NOOP("TaskChooser", "Lyt, forstå, gentag"), SLOT(showListenRepeatPlayer())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 5 som PDF"), SLOT(showLectureFivePDF())}}},
        {2,
         QT_TRANSLATE_NOOP("TaskChooser", "./5_2/danish/0.png"),
         true,
         QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 5.2: Grammatikken i lektion 1"),
         SLOT(showLectureFiveTwo()),
         {{QT_TRANSLATE_NOOP("TaskChooser", "Strukturøvelse 1.1: Lydopfattelse"),
           SLOT(showStructureOne())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Strukturøvelse 1.2: Dan nye ord"),
           SLOT(showStructureTwo())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Strukturøvelse 1.3: Lyt, forstå, dan ord"),
           SLOT(showStructureThree())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Strukturøvelse 2.1: Dan nye ord"),
           SLOT(showStructureFour())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Strukturøvelse 2.2: Lyt, forstå, dan ord"),
           SLOT(showStructureFive())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Strukturøvelse 3.1: Dan nye ord"),
           SLOT(showStructureSix())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Strukturøvelse 3.2: Lyt, forstå, dan ord"),
           SLOT(showStructureSeven())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Forelæsning 5 som PDF"), SLOT(showLectureFivePDF())}}},
        {3,
         QT_TRANSLATE_NOOP("TaskChooser", "./images/updown.png"),
         true,
         QT_TRANSLATE_NOOP("TaskChooser", "Øvelser i ordbygning:\nForstå, sammenkæd selv, oversæt"),
         nullptr,
         {{QT_TRANSLATE_NOOP("TaskChooser", "Ordbygning: Reception"), SLOT(showUpdownOne())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Ordbygning: Produktion"), SLOT(showUpdownTwo())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Ordbygning: Oversættelse"), SLOT(showUpdownThree())}}},
        {3,
         QT_TRANSLATE_NOOP("TaskChooser", "./images/pdf.png"),
         true,
         QT_TRANSLATE_NOOP("TaskChooser", "Appendix og andet"),
         nullptr,
         {{QT_TRANSLATE_NOOP("TaskChooser", "Kapitel 3 (manuskriptudgave) af\n'Ulmarka'"),
           SLOT(showGrammaticaPDF())},
          {QT_TRANSLATE_NOOP("TaskChooser", "Indstikshæfte som PDF"), SLOT(showPamphletPDF())}}},
        {3,
         QT_TRANSLATE_NOOP("TaskChooser", "./images/english.png"),
         true,
         QT_TRANSLATE_NOOP("TaskChooser", "Change language to English"),
         SLOT(toggleLanguage()),
         {}},
    };
    return rows;
}

// Shared by heading buttons and heading labels so both kinds look alike.
const char *const headingStyle = "font-weight: bold; text-align: left;";

} // namespace

// Top-level window whose frame has only title, minimize, maximize and close controls. `translator`
// is kept so toggleLanguage can reload it and hand it to the next menu.
TaskChooser::TaskChooser(const LessonPathSet &paths, QTranslator *translator)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      lessonPaths(paths), translator(translator)
{
    setWindowTitle(tr("Kavelu"));
    setContentsMargins(5, 5, 5, 5);
    // A stylesheet on the window reaches every child widget, so all buttons and labels lose margin
    // and padding and align left unless they set their own.
    setStyleSheet(QStringLiteral("margin: 0; padding: 0; text-align: left;"));

    // Layout nesting: outer holds columns side by side, each column stacks rows, and each row puts
    // the picture beside a vertical stack of heading and entries.
    auto *outer = new QHBoxLayout;
    outer->setContentsMargins(0, 0, 0, 0);

    const std::vector<MenuRow> &rows = menuRows();
    // Null between columns; the first row after a column closes starts a new one.
    QVBoxLayout *column = nullptr;
    for (size_t r = 0; r < rows.size(); ++r) {
        const MenuRow &row = rows[r];
        if (!column) {
            column = new QVBoxLayout;
            column->setContentsMargins(0, 0, 0, 0);
        }

        auto *rowLayout = new QHBoxLayout;
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto *buttons = new QVBoxLayout;
        buttons->setContentsMargins(0, 0, 0, 0);

        auto *picture = new QLabel;
        // Lecture pictures go through tr(), so a catalogue can point each language at its own
        // folder.
        const QString picturePath =
            row.translatePicture ? tr(row.picture) : QString::fromUtf8(row.picture);
        // Read as an image and made a pixmap only at the menu's size: a
        // pixmap loaded from a file would stay in the toolkit's pixmap cache
        // at its full size.
        const QImage image = LessonFile::readImage(findLessonFile(paths, picturePath));
        // A picture that cannot be read leaves the label empty; the row is still laid out.
        if (!image.isNull())
            picture->setPixmap(QPixmap::fromImage(
                image.scaled(85, 85, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        rowLayout->addWidget(picture, 0, Qt::AlignLeft | Qt::AlignTop);

        // Rows with a heading slot get a flat clickable button. Rows without one (word building,
        // appendix) get a label, which takes no clicks.
        if (row.headingSlot) {
            auto *heading = new QPushButton(tr(row.heading));
            heading->setFlat(true);
            heading->setStyleSheet(QString::fromLatin1(headingStyle));
            // String-based connections are resolved at run time: a slot name that does not exist
            // is only reported as a warning, and the button then does nothing.
            connect(heading, SIGNAL(clicked()), this, row.headingSlot);
            buttons->addWidget(heading, 0, Qt::AlignLeft | Qt::AlignTop);
        } else {
            auto *heading = new QLabel(tr(row.heading));
            heading->setStyleSheet(QString::fromLatin1(headingStyle));
            buttons->addWidget(heading, 0, Qt::AlignLeft | Qt::AlignTop);
        }

        for (size_t e = 0; e < row.entries.size(); ++e) {
            const MenuEntry &entry = row.entries[e];
            // The prefix stays outside tr(), so catalogues hold the bare entry text.
            auto *button = new QPushButton(QString::fromLatin1(entryPrefix) + tr(entry.text));
            button->setFlat(true);
            // The grammar entry of the appendix row keeps its own left alignment.
            if (r == 8 && e == 0)
                button->setStyleSheet(QStringLiteral("text-align: left;"));
            connect(button, SIGNAL(clicked()), this, entry.slot);
            buttons->addWidget(button, 0, Qt::AlignLeft | Qt::AlignTop);
        }

        // Aligning each layout top-left keeps it at its own size instead of spreading it over the
        // space its parent gives it.
        buttons->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        rowLayout->addLayout(buttons, 0);
        rowLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        column->addLayout(rowLayout, 0);

        // A column closes at the table's end or where the next row's column number differs. Rows 0
        // to 3 (column 1) close at row 3, since row 4 is column 2. A column number that came back
        // later would open a separate column.
        const bool lastOfColumn = r + 1 == rows.size() || rows[r + 1].column != row.column;
        if (lastOfColumn) {
            column->setAlignment(Qt::AlignCenter | Qt::AlignTop);
            // The column layout now belongs to `outer`; resetting `column` makes the next row
            // start a fresh one.
            outer->addLayout(column, 0);
            column = nullptr;
        }
    }

    outer->setAlignment(Qt::AlignCenter | Qt::AlignTop);
    // The window takes ownership of the whole layout tree and every widget in it.
    setLayout(outer);
    // The texts come from the lessons folder's catalogues.
    ScreenFit::keep(this);
}

// Hands the file to the desktop's default program for its type, as a local file URL.
void TaskChooser::openLessonPdf(const QString &relativePath)
{
    const QString path = findLessonFile(lessonPaths, relativePath);
    // A booklet that is missing, or that no program opens, is passed over in silence.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The only menu action that records "done_welcome", and it does so before the lecture window
// opens.
void TaskChooser::showLectureOne()
{
    QSettings().setValue(QStringLiteral("done_welcome"), true);
    // Folder and title both go through tr(), so a catalogue can name another folder. The title
    // repeats the row's heading text, so one translation serves both.
    openWindow<LecturePlayer>(this, tr("./1/danish/"), tr("Forelæsning 1: De \"sære\" lyd"));
}

void TaskChooser::showLectureTwo()
{
    openWindow<LecturePlayer>(this, tr("./2/danish/"), tr("Forelæsning 2: Typiske danskerfejl"));
}

void TaskChooser::showLectureThree()
{
    openWindow<LecturePlayer>(this, tr("./3/danish/"),
                              tr("Forelæsning 3: Tonerne og de lange ord"));
}

void TaskChooser::showLectureFour()
{
    openWindow<LecturePlayer>(this, tr("./4/danish/"), tr("Forelæsning 4: Træning og opsamling"));
}

void TaskChooser::showLectureFiveOne()
{
    openWindow<LecturePlayer>(this, tr("./5_1/danish/"),
                              tr("Forelæsning 5.1: Gloserne i lektion 1"));
}

void TaskChooser::showLectureFiveTwo()
{
    openWindow<LecturePlayer>(this, tr("./5_2/danish/"),
                              tr("Forelæsning 5.2: Grammatikken i lektion 1"));
}

// Each lecture's PDF is "lecture.pdf" in that lecture's translated folder.
void TaskChooser::showLectureOnePDF()
{
    openLessonPdf(tr("./1/danish/") + QStringLiteral("lecture.pdf"));
}

void TaskChooser::showLectureTwoPDF()
{
    openLessonPdf(tr("./2/danish/") + QStringLiteral("lecture.pdf"));
}

void TaskChooser::showLectureThreePDF()
{
    openLessonPdf(tr("./3/danish/") + QStringLiteral("lecture.pdf"));
}

void TaskChooser::showLectureFourPDF()
{
    openLessonPdf(tr("./4/danish/") + QStringLiteral("lecture.pdf"));
}

void TaskChooser::showLectureFivePDF()
{
    // Lectures 5.1 and 5.2 share one booklet, kept in the 5.1 folder; both rows' PDF entries call
    // this slot.
    openLessonPdf(tr("./5_1/danish/") + QStringLiteral("lecture.pdf"));
}

// Each appendix booklet is named by one translated path, file name included.
void TaskChooser::showGrammaticaPDF()
{
    openLessonPdf(tr("./grammatica/danish.pdf"));
}

void TaskChooser::showPamphletPDF()
{
    openLessonPdf(tr("./pamphlet/danish.pdf"));
}

void TaskChooser::showHyphenOne()
{
    openWindow<HyphenOne>(this);
}

void TaskChooser::showDialogOne()
{
    openWindow<DialogOne>(this);
}

void TaskChooser::showDialogTwo()
{
    openWindow<DialogTwo>(this);
}

void TaskChooser::showDialogThree()
{
    openWindow<DialogThree>(this);
}

void TaskChooser::showListenOne()
{
    openWindow<ListenOne>(this);
}

void TaskChooser::showListenTwo()
{
    openWindow<ListenTwo>(this);
}

void TaskChooser::showListenThree()
{
    openWindow<ListenThree>(this);
}

void TaskChooser::showListenFour()
{
    openWindow<ListenFour>(this);
}

void TaskChooser::showWelcomePlayer()
{
    openWindow<WelcomePlayer>(this);
}

void TaskChooser::showWelcomeWords()
{
    openWindow<WelcomeWords>(this);
}

void TaskChooser::showWelcomeOne()
{
    openWindow<WelcomeOne>(this);
}

void TaskChooser::showWelcomeTwo()
{
    openWindow<WelcomeTwo>(this);
}

void TaskChooser::showListenRepeatPlayer()
{
    openWindow<ListenRepeatPlayer>(this);
}

void TaskChooser::showPronounceOne()
{
    openWindow<PronounceOne>(this);
}

void TaskChooser::showPronounceTwo()
{
    openWindow<PronounceTwo>(this);
}

void TaskChooser::showUpdownOne()
{
    openWindow<UpdownOne>(this);
}

void TaskChooser::showUpdownTwo()
{
    openWindow<UpdownTwo>(this);
}

void TaskChooser::showUpdownThree()
{
    openWindow<UpdownThree>(this);
}

// Structure exercises take the lesson folder, the title and the menu, in that order, unlike the
// windows above where the menu is the only argument. Their folders are not translated.
void TaskChooser::showStructureOne()
{
    openWindow<StructureOne>(QStringLiteral("./1/"), tr("Strukturøvelse 1.1: Lydopfattelse"), this);
}

void TaskChooser::showStructureTwo()
{
    openWindow<StructureTwo>(QStringLiteral("./1/"), tr("Strukturøvelse 1.2: Dan nye ord"), this);
}

void TaskChooser::showStructureThree()
{
    openWindow<StructureThree>(QStringLiteral("./1/"),
                               tr("Strukturøvelse 1.3: Lyt, forstå, dan ord"), this);
}

void TaskChooser::showStructureFour()
{
    // Exercises 2.1 to 3.2 reuse the window classes of 1.2 and 1.3 with the folders of lessons 2
    // and 3.
    openWindow<StructureTwo>(QStringLiteral("./2/"), tr("Strukturøvelse 2.1: Dan nye ord"), this);
}

void TaskChooser::showStructureFive()
{
    openWindow<StructureThree>(QStringLiteral("./2/"),
                               tr("Strukturøvelse 2.2: Lyt, forstå, dan ord"), this);
}

void TaskChooser::showStructureSix()
{
    openWindow<StructureTwo>(QStringLiteral("./3/"), tr("Strukturøvelse 3.1: Dan nye ord"), this);
}

void TaskChooser::showStructureSeven()
{
    openWindow<StructureThree>(QStringLiteral("./3/"),
                               tr("Strukturøvelse 3.2: Lyt, forstå, dan ord"), this);
}

void TaskChooser::toggleLanguage()
{
    QSettings settings;
    // Any value other than "english", an unset one included, switches to English, so the first
    // click on a fresh setting gives English.
    if (settings.value(QStringLiteral("language")).toString() == QLatin1String("english"))
        settings.setValue(QStringLiteral("language"), QStringLiteral("danish"));
    else
        settings.setValue(QStringLiteral("language"), QStringLiteral("english"));

    // Read back from the settings rather than taken from the branch above, so the catalogue
    // matches what was stored.
    const bool english =
        settings.value(QStringLiteral("language")).toString() == QLatin1String("english");
    const QString catalogue =
        english ? QStringLiteral("i18n/texts_en.qm") : QStringLiteral("i18n/texts_da.qm");
    // The program's translators are lesson catalogues; a translator of any
    // other kind holds what its owner gave it.
    if (auto *lessonCatalogue = qobject_cast<LessonCatalogue *>(translator))
        loadCatalogue(*lessonCatalogue, lessonPaths, catalogue);

    // The old menu is only hidden: windows opened from it keep using it.
    auto *menu = new TaskChooser(lessonPaths, translator);
    // The new menu is its own top-level window, built from the same lesson paths and translator.
    menu->show();
    close();
}

void TaskChooser::checkFirstRun()
{
    QSettings settings;
    // Repeats until the "has_xvid" setting reads true. This method never writes it, so the loop
    // ends here only by a quit or by a change made elsewhere while the test runs.
    while (!settings.value(QStringLiteral("has_xvid"), false).toBool()) {
        QMessageBox question(QMessageBox::Question, tr("Xvid og MP3?"),
                             tr("Dette program kræver at kunne afspille videoer med Xvid og MP3 "
                                "codecs. Vil du installere Xvid codec?"),
                             QMessageBox::NoButton, nullptr);
        // Only the install button is compared after exec(): any other answer, closing the box
        // included, goes on to the test playback.
        QPushButton *install = question.addButton(tr("Ja"), QMessageBox::YesRole);
        question.addButton(tr("Nej, jeg har Xvid eller DivX"), QMessageBox::NoRole);
        question.exec();

        if (question.clickedButton() == install) {
            QMessageBox::information(nullptr, tr("Installer Xvid"),
                                     tr("Programmet åbner nu installeren i et nyt vindue og lukker "
                                        "så dette. Start Kavelu igen når du har installeret Xvid "
                                        "eller DivX."),
                                     QMessageBox::Ok);
            // Whether the installer opens is not ours to know; the program
            // makes way for it either way.
            QDesktopServices::openUrl(QUrl::fromLocalFile(
                findLessonFile(lessonPaths, QStringLiteral("../Xvid-1.3.2-20110601.exe"))));
            // quit() ends the event loop once control returns to it; the return keeps the test
            // from being shown in the meantime.
            QCoreApplication::quit();
            return;
        }

        // An exception of any type, from building or running the test, counts as a failed
        // playback.
        try {
            // The test lives only while it runs: whichever way it ends, its
            // video stops and its timer cannot fire later.
            XvidTest test(findLessonFile(lessonPaths, QStringLiteral("testxvid.avi")));
            // The test dialog is kept within the screen like the menu.
            ScreenFit::keep(&test);
            // Runs modally. When it ends, the loop checks the setting again and asks the question
            // once more if it is still false.
            test.exec();
        } catch (...) {
            QMessageBox::information(
                nullptr, tr("Xvid error"),
                tr("Afspilningen af test filmen fejlede helt. Du bør installere Xvid eller DivX "
                   "codecs og så prøve igen. Hvis intet virker, så kontakt support@kavelu.org "
                   "eller se https://kavelu.org for hjælp."),
                QMessageBox::Ok);
            // Ends the program after the message rather than asking again.
            QCoreApplication::quit();
            return;
        }
    }
}
