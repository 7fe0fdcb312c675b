/*
 * Runs the first mini-dialogue drill. DialogData reads the dialogues, DialogWindow::build lays out
 * the window and fills the label and sound pointers, and showNext() steps through the dialogues
 * until none is left and the next drill is offered. Both lines show in Greenlandic, and the
 * question plays as soon as each dialogue appears.
 */
#include "dialogone.h"

#include "dialogwindow.h"
#include "drill.h"
#include "taskchooser.h"

#include <QLabel>

#include <phonon/MediaObject>

// The translation file's name passes through tr(), so a catalogue can name another file. current
// starts at -1 so that the first showNext() shows dialogue 0.
DialogOne::DialogOne(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser),
      data(chooser->lessonPaths, tr("danish.txt")), current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Minidialog 1.1: Gentag"));

    // build() assigns the label, media and audio pointers through the references in its Line
    // structs, and showNext() dereferences them, so build() must run first.
    DialogWindow::build(
        this,
        {tr("I denne første øvelse skal du udelukkende koncentrere dig om udtale. Du "
            "skal blot gentage Joralies og Sanus sætninger præcis som de er. Du kan pege "
            "på teksterne for at se dem oversat."),
         tr("Hør spørgsmålet"), tr("Hør svaret"), tr("Næste dialog")},
        {questionLabel, questionMedia, questionAudio}, {answerLabel, answerMedia, answerAudio});
    showNext();
}

void DialogOne::playAgainQ()
{
    Drill::replay(questionMedia);
}

void DialogOne::playAgainA()
{
    Drill::replay(answerMedia);
}

void DialogOne::showNext()
{
    ++current;
    // The unsigned compare ends the drill when current reaches the count. With 3 dialogues, the
    // fourth call sees 3 >= 3. With none, the constructor's own call ends it at once.
    if (uint(current) >= uint(data.dialogues.size())) {
        Drill::offerNextStep(
            this,
            {tr("Færdig!"),
             tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
             tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
            chooser, &TaskChooser::showDialogTwo);
        return;
    }

    // Columns: 0 and 1 the recordings, 2 and 3 the Greenlandic question and
    // answer, 4 and 5 their translations.
    const QStringList &dialogue = data.dialogues.at(current);
    // Both lines in Greenlandic; the translations wait in the tool tips.
    questionLabel->setText(DialogWindow::heading(dialogue.at(2)));
    questionLabel->setToolTip(DialogWindow::heading(dialogue.at(4)));
    Drill::setSound(questionMedia, dialogue.at(0));
    answerLabel->setText(DialogWindow::heading(dialogue.at(3)));
    answerLabel->setToolTip(DialogWindow::heading(dialogue.at(5)));
    Drill::setSound(answerMedia, dialogue.at(1));
    // Headings of another length need another window size.
    adjustSize();
    playAgainQ();
}
