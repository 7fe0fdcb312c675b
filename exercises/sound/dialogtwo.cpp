/*
 * Runs the second mini-dialogue drill. DialogData supplies the dialogues and DialogWindow::build
 * the window, and showNext() walks the dialogues before offering the third drill. The question
 * shows in Greenlandic and plays on arrival, while the answer shows translated.
 */
#include "dialogtwo.h"

#include "dialogwindow.h"
#include "drill.h"
#include "taskchooser.h"

#include <QLabel>

#include <phonon/MediaObject>

// The translation file name is run through tr(), so a catalogue can choose another one. current =
// -1 lets the first showNext() land on index 0.
DialogTwo::DialogTwo(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser),
      data(chooser->lessonPaths, tr("danish.txt")), current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Minidialog 1.2: Giv respons"));

    // The Line references let build() set this window's label, media and audio pointers, which
    // showNext() then uses.
    DialogWindow::build(
        this,
        {tr("Anden øvelse er lidt vanskeligere, for nu er der også lidt indhold med i spillet. Du "
            "får først Joralies sætninger som du så skal give et fornuftigt respons på!"),
         tr("Hør spørgsmålet"), tr("Hør svaret"), tr("Næste dialog")},
        {questionLabel, questionMedia, questionAudio}, {answerLabel, answerMedia, answerAudio});
    showNext();
}

void DialogTwo::playAgainQ()
{
    Drill::replay(questionMedia);
}

void DialogTwo::playAgainA()
{
    Drill::replay(answerMedia);
}

void DialogTwo::showNext()
{
    ++current;
    // Once current equals the dialogue count, nothing is left to show. With 4 dialogues, the fifth
    // call has current 4 and offers the next drill. An empty list ends the drill in the
    // constructor.
    if (uint(current) >= uint(data.dialogues.size())) {
        Drill::offerNextStep(
            this,
            {tr("Færdig!"),
             tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
             tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
            chooser, &TaskChooser::showDialogThree);
        return;
    }

    // Columns: 0 and 1 the recordings, 2 and 3 the Greenlandic question and
    // answer, 4 and 5 their translations.
    const QStringList &dialogue = data.dialogues.at(current);
    // The question in Greenlandic, the answer translated: its Greenlandic
    // form waits in the tool tip.
    questionLabel->setText(DialogWindow::heading(dialogue.at(2)));
    questionLabel->setToolTip(DialogWindow::heading(dialogue.at(4)));
    Drill::setSound(questionMedia, dialogue.at(0));
    answerLabel->setText(DialogWindow::heading(dialogue.at(5)));
    answerLabel->setToolTip(DialogWindow::heading(dialogue.at(3)));
    Drill::setSound(answerMedia, dialogue.at(1));
    // The window is resized so the new headings fit before the question plays.
    adjustSize();
    playAgainQ();
}
