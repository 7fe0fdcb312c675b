/*
 * Runs the third mini-dialogue drill on the same DialogData and DialogWindow layout as the other
 * two. showNext() steps through the dialogues and then offers the next exercise. Here the question
 * label carries the translation and the answer label the Greenlandic text, and no recording starts
 * by itself.
 */
#include "dialogthree.h"

#include "dialogwindow.h"
#include "drill.h"
#include "taskchooser.h"

#include <QLabel>

#include <phonon/MediaObject>

// The translation file's name is translated too, so a catalogue may point at another file. current
// begins at -1 because showNext() increments before it reads.
DialogThree::DialogThree(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser),
      data(chooser->lessonPaths, tr("danish.txt")), current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Minidialog 1.3: Stil spørgsmål"));

    // build() writes the window's label and media pointers through the Line references, and
    // showNext() needs them, so build() comes first.
    DialogWindow::build(
        this,
        {tr("Den sidste øvelse i denne omgang er en simpel husk/oversæt-øvelse. Koncentrer dig om "
            "at "
            "huske Joralies sætninger. Formuler dem selv højt, lyt til Joralie igen og gentag til "
            "sidst hendes sætning. Du får Sanus responser serveret som lidt memoteknisk hjælp."),
         tr("Hør spørgsmålet"), tr("Hør svaret"), tr("Næste dialog")},
        {questionLabel, questionMedia, questionAudio}, {answerLabel, answerMedia, answerAudio});
    showNext();
}

void DialogThree::playAgainQ()
{
    Drill::replay(questionMedia);
}

void DialogThree::playAgainA()
{
    Drill::replay(answerMedia);
}

void DialogThree::showNext()
{
    ++current;
    // current is never negative here, so the cast only makes the test one compare. For example, 5
    // dialogues and current 5 leave the loop and open the offer of the next exercise.
    if (uint(current) >= uint(data.dialogues.size())) {
        Drill::offerNextStep(
            this,
            {tr("Færdig!"),
             tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
             tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
            chooser, &TaskChooser::showPronounceTwo);
        return;
    }

    // Columns: 0 and 1 the recordings, 2 and 3 the Greenlandic question and
    // answer, 4 and 5 their translations.
    const QStringList &dialogue = data.dialogues.at(current);
    // The question translated, its Greenlandic form in the tool tip; the
    // answer in Greenlandic. Nothing plays until the student asks.
    questionLabel->setText(DialogWindow::heading(dialogue.at(4)));
    questionLabel->setToolTip(DialogWindow::heading(dialogue.at(2)));
    Drill::setSound(questionMedia, dialogue.at(0));
    answerLabel->setText(DialogWindow::heading(dialogue.at(3)));
    answerLabel->setToolTip(DialogWindow::heading(dialogue.at(5)));
    Drill::setSound(answerMedia, dialogue.at(1));
    // The window is refitted to headings of a new length.
    adjustSize();
}
