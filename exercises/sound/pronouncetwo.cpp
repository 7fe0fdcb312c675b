/*
 * A dictation drill on the same PronounceData as PronounceOne: each recording is played and the
 * student types the word. current indexes data.words from -1, so the constructor's showNext starts
 * at the first word. Each step clears the answer, hides the feedback and give-up button, and puts
 * focus back in the field. Giving up shows the word in a box and moves on. Past the last word, the
 * drill offers the lecture PDF.
 */
#include "pronouncetwo.h"

#include "drill.h"
#include "taskchooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PronounceTwo::PronounceTwo(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), data(chooser->lessonPaths),
      current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Udtaleøvelse 1.2: Diktat"));

    auto *layout = new QVBoxLayout;
    auto *instruction = new QLabel(tr("Skriv hvad du hører."));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);

    Drill::createSoundPair(this, media, audio);

    auto *againButton = new QPushButton(tr("Lyt igen"));
    layout->addWidget(againButton);
    layout->addSpacing(5);

    layout->addWidget(new QLabel(tr("Skriv hvad du hørte:")));
    answerEdit = new QLineEdit;
    layout->addWidget(answerEdit);
    checkButton = new QPushButton(tr("Check"));
    layout->addWidget(checkButton);
    feedbackLabel = Drill::createVerdictLabel();
    layout->addWidget(feedbackLabel);
    giveUpButton = new QPushButton(tr("Giv op..."));
    layout->addWidget(giveUpButton);
    layout->addSpacing(15);

    auto *nextButton = new QPushButton(tr("Gå til næste ord"));
    layout->addWidget(nextButton);

    connect(againButton, SIGNAL(clicked()), this, SLOT(playAgain()));
    // Pressing Enter in the field and clicking Check reach the same slot.
    connect(answerEdit, SIGNAL(returnPressed()), this, SLOT(checkInput()));
    connect(checkButton, SIGNAL(clicked()), this, SLOT(checkInput()));
    connect(giveUpButton, SIGNAL(clicked()), this, SLOT(yieldWord()));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));

    // Both widgets stay hidden until a verdict is shown, and showNext hides them again for each
    // new word.
    feedbackLabel->setVisible(false);
    giveUpButton->setVisible(false);
    setLayout(layout);
    showNext();
}

void PronounceTwo::showNext()
{
    ++current;
    // The unsigned comparison treats a negative index like one past the end, so one test covers
    // both.
    if (uint(current) < uint(data.words.size())) {
        Drill::setSound(media, data.soundFiles.value(data.words.at(current)));
        feedbackLabel->setVisible(false);
        giveUpButton->setVisible(false);
        answerEdit->clear();
        // Focus returns to the field so the next answer can be typed without a click.
        answerEdit->setFocus(Qt::OtherFocusReason);
        adjustSize();
        playAgain();
        return;
    }
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?"),
                          tr("Ja, åben PDF"), tr("Nej, tilbage til menuen")},
                         chooser, &TaskChooser::showLectureOnePDF);
}

void PronounceTwo::playAgain()
{
    Drill::replay(media);
}

void PronounceTwo::checkInput()
{
    // Once the drill has run past its last word, Enter or Check does nothing.
    if (uint(current) >= uint(data.words.size()))
        return;
    const Drill::Verdict verdict =
        Drill::judge(Drill::Judging::IgnoreCase, answerEdit->text(), data.words.at(current));
    Drill::showTypedVerdict(this, feedbackLabel, giveUpButton, answerEdit, verdict,
                            verdict == Drill::Verdict::Right ? tr("Korrekt!")
                                                             : tr("Ikke korrekt.\nPrøv igen..."),
                            true);
}

void PronounceTwo::yieldWord()
{
    // Without this guard a click after the end would index past data.words.
    if (uint(current) >= uint(data.words.size()))
        return;
    Drill::showAnswer(nullptr, tr("Hrhm..."), tr("Det korrekte ord var:"), data.words.at(current));
    // After the box, the drill moves to the next word, which may be the end-of-drill offer.
    showNext();
}
