/*
 * Runs a dictation drill. The constructor lists and shuffles the .wav files of a lesson folder and
 * builds the window, and showNext() plays them one by one. checkInput() compares the typed text,
 * ignoring case, with the word taken from the current file's name. yieldWord() reveals that word
 * and moves on. After the last file, the next exercise is offered.
 */
#include "listenfour.h"

#include "drill.h"
#include "taskchooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ListenFour::ListenFour(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);

    // The folder is found by a file known to lie in it. The message is passed on for the case
    // where it is missing.
    const QString folder = Drill::folderByMarker(
        chooser->lessonPaths, QStringLiteral("./listening/4/ima.wav"),
        QStringLiteral("Could not change working folder to lessons/listening/4/"));
    sounds = Drill::listFolder(folder, QStringLiteral("*.wav")).toVector();
    // Shuffling gives each run its own order of words.
    Drill::shuffle(sounds);

    setWindowTitle(tr("Lydøvelse  1.4: Skriv hvad du hørte"));

    auto *layout = new QVBoxLayout;
    auto *instruction = new QLabel(tr("Skriv hvad du hører."));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(5);

    Drill::createSoundPair(this, media, audio);
    auto *againButton = new QPushButton(tr("Lyt igen"));
    layout->addWidget(againButton);
    layout->addSpacing(5);

    answerEdit = new QLineEdit;
    layout->addWidget(answerEdit);
    checkButton = new QPushButton(tr("Check"));
    layout->addWidget(checkButton);
    feedbackLabel = Drill::createVerdictLabel();
    layout->addWidget(feedbackLabel);
    giveUpButton = new QPushButton(tr("Giv op..."));
    layout->addWidget(giveUpButton);
    // Both stay hidden until the first verdict, and each new word hides them again.
    feedbackLabel->setVisible(false);
    giveUpButton->setVisible(false);
    layout->addSpacing(15);

    auto *nextButton = new QPushButton(tr("Gå til næste ord"));
    layout->addWidget(nextButton);

    connect(againButton, SIGNAL(clicked()), this, SLOT(playAgain()));
    // Return and the Check button both judge, so the student need not leave the keyboard.
    connect(answerEdit, SIGNAL(returnPressed()), this, SLOT(checkInput()));
    connect(checkButton, SIGNAL(clicked()), this, SLOT(checkInput()));
    connect(giveUpButton, SIGNAL(clicked()), this, SLOT(yieldWord()));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));

    setLayout(layout);
    showNext();
}

void ListenFour::showNext()
{
    ++current;
    // current was -1 before the constructor's call, so the first word is index 0. The unsigned
    // compare sends every index at or past the end to the offer below.
    if (uint(current) < uint(sounds.size())) {
        Drill::setSound(media, sounds.at(current));
        feedbackLabel->setVisible(false);
        giveUpButton->setVisible(false);
        // The old answer is cleared and focus is given back, so the next word can be typed at
        // once.
        answerEdit->clear();
        answerEdit->setFocus(Qt::OtherFocusReason);
        adjustSize();
        playAgain();
        return;
    }
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
                          tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
                         chooser, &TaskChooser::showWelcomeOne);
}

void ListenFour::playAgain()
{
    Drill::replay(media);
}

void ListenFour::checkInput()
{
    // After the last word current equals the count, yet the window and its buttons remain. This
    // guard keeps sounds.at() from reading past the end.
    if (uint(current) >= uint(sounds.size()))
        return;
    const Drill::Verdict verdict = Drill::judge(Drill::Judging::IgnoreCase, answerEdit->text(),
                                                Drill::wordOf(sounds.at(current)));
    Drill::showTypedVerdict(this, feedbackLabel, giveUpButton, answerEdit, verdict,
                            verdict == Drill::Verdict::Right ? tr("Korrekt!")
                                                             : tr("Ikke korrekt.\nPrøv igen..."),
                            true);
}

void ListenFour::yieldWord()
{
    if (uint(current) >= uint(sounds.size()))
        return;
    // The box opens before showNext(), so it names the word just heard and not the next one.
    Drill::showAnswer(nullptr, tr("Hrhm..."), tr("Det korrekte ord var:"),
                      Drill::wordOf(sounds.at(current)));
    showNext();
}
