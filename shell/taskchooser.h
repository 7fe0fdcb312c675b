#ifndef KAVELU_TASKCHOOSER_H
#define KAVELU_TASKCHOOSER_H

#include "lessondatafailure.h"
#include "lessonpathset.h"
#include "screenfit.h"

#include <QWidget>

#include <utility>

class QTranslator;

// The main menu: ten rows of lectures, drills and booklets.
class TaskChooser : public QWidget
{
    Q_OBJECT

public:
    TaskChooser(const LessonPathSet &paths, QTranslator *translator);

    LessonPathSet lessonPaths;
    QTranslator *translator;

    // Creates a window, then shows, raises and activates it, kept within the
    // screen whatever its lesson files hold. A window whose lesson data are
    // missing has shown its own box and is not opened: the result is then
    // null and the caller carries on.
    template <typename Window, typename... Args> Window *openWindow(Args &&...args)
    {
        Window *window = nullptr;
        try {
            window = new Window(std::forward<Args>(args)...);
        } catch (const LessonDataFailure &) {
            return nullptr;
        }
        ScreenFit::keep(window);
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }

public slots:
    void showLectureOne();
    void showLectureTwo();
    void showLectureThree();
    void showLectureFour();
    void showLectureFiveOne();
    void showLectureFiveTwo();
    void showLectureOnePDF();
    void showLectureTwoPDF();
    void showLectureThreePDF();
    void showLectureFourPDF();
    void showLectureFivePDF();
    void showGrammaticaPDF();
    void showPamphletPDF();
    void showHyphenOne();
    void showDialogOne();
    void showDialogTwo();
    void showDialogThree();
    void showListenOne();
    void showListenTwo();
    void showListenThree();
    void showListenFour();
    void showWelcomePlayer();
    void showWelcomeWords();
    void showWelcomeOne();
    void showWelcomeTwo();
    void showListenRepeatPlayer();
    void showPronounceOne();
    void showPronounceTwo();
    void showUpdownOne();
    void showUpdownTwo();
    void showUpdownThree();
    void showStructureOne();
    void showStructureTwo();
    void showStructureThree();
    void showStructureFour();
    void showStructureFive();
    void showStructureSix();
    void showStructureSeven();
    void toggleLanguage();
    void checkFirstRun();

private:
    void openLessonPdf(const QString &relativePath);
};

#endif
