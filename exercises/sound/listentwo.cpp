/*
 * A listening drill window that collects the .wav recordings from the lesson folder found by its
 * marker file, passes them through Drill::shuffle, and plays them one at a time. The index current
 * starts at -1, so the constructor's closing call to showNext lands on entry 0. The two answer
 * slots judge the word taken from the current recording's path by whether it holds a lowercase
 * 'r'. Past the last recording, showNext offers the next drill, ListenThree, instead of a sound.
 */
#include "listentwo.h"

#include "drill.h"
#include "taskchooser.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ListenTwo::ListenTwo(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), current(-1)
{
    // The window is deleted when it closes, so every open of this drill builds a fresh list and
    // starts from the first recording.
    setAttribute(Qt::WA_DeleteOnClose);

    const QString folder = Drill::folderByMarker(
        chooser->lessonPaths, QStringLiteral("./listening/2/alla.wav"),
        QStringLiteral("Could not change working folder to lessons/listening/2/"));
    sounds = Drill::listFolder(folder, QStringLiteral("*.wav")).toVector();
    Drill::shuffle(sounds);

    setWindowTitle(tr("Lydøvelse  1.2: r eller ikke r"));

    auto *layout = new QVBoxLayout;
    auto *instruction = new QLabel(tr("Lyt og svar om ordet indeholder 'r' eller ej."));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(5);

    Drill::createSoundPair(this, media, audio);
    auto *againButton = new QPushButton(tr("Lyt igen"));
    layout->addWidget(againButton);
    layout->addSpacing(5);

    noButton = new QPushButton(tr("Har ikke r"));
    layout->addWidget(noButton);
    yesButton = new QPushButton(tr("Har r"));
    layout->addWidget(yesButton);
    feedbackLabel = Drill::createVerdictLabel();
    layout->addWidget(feedbackLabel);
    feedbackLabel->setVisible(false);
    layout->addSpacing(15);

    auto *nextButton = new QPushButton(tr("Gå til næste ord"));
    layout->addWidget(nextButton);

    connect(againButton, SIGNAL(clicked()), this, SLOT(playAgain()));
    connect(noButton, SIGNAL(clicked()), this, SLOT(checkNoR()));
    connect(yesButton, SIGNAL(clicked()), this, SLOT(checkYesR()));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));

    setLayout(layout);
    setMinimumWidth(230);
    showNext();
}

void ListenTwo::showNext()
{
    ++current;
    // The unsigned comparison rejects a negative index as well as one at or past the end. With 3
    // recordings, current 3 falls through to the offer, and each further click pushes current on
    // and offers again.
    if (uint(current) < uint(sounds.size())) {
        Drill::setSound(media, sounds.at(current));
        feedbackLabel->setVisible(false);
        adjustSize();
        playAgain();
        return;
    }
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
                          tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
                         chooser, &TaskChooser::showListenThree);
}

void ListenTwo::playAgain()
{
    Drill::replay(media);
}

void ListenTwo::checkNoR()
{
    // This guard keeps the answer buttons inert once current has run past the list or the folder
    // held no recordings, where word() would read out of range.
    if (uint(current) < uint(sounds.size()))
        judge(!word().contains(QLatin1Char('r'), Qt::CaseSensitive));
}

void ListenTwo::checkYesR()
{
    if (uint(current) < uint(sounds.size()))
        judge(word().contains(QLatin1Char('r'), Qt::CaseSensitive));
}

// This is valid only while current indexes sounds, so every caller checks that first.
QString ListenTwo::word() const
{
    return Drill::wordOf(sounds.at(current));
}

void ListenTwo::judge(bool right)
{
    // A wrong answer does not advance, so the student can try the same word again. Only a right
    // answer reveals the word.
    if (right)
        Drill::showVerdict(this, feedbackLabel, Drill::Verdict::Right,
                           tr("Korrekt!\nOrdet var: ") + word());
    else
        Drill::showVerdict(this, feedbackLabel, Drill::Verdict::Wrong,
                           tr("Ikke korrekt.\nPrøv igen..."));
}
