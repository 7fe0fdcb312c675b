/*
 * Runs a listening drill on t-sounds. The constructor lists and shuffles the folder's .wav files
 * and builds three answer buttons, and showNext() plays each file in turn. Each button's slot
 * tests the word taken from the file name and passes the result to judge(), which shows the
 * verdict. After the last file the student is offered the lecture as a PDF.
 */
#include "listenthree.h"

#include "drill.h"
#include "taskchooser.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// current starts at -1 because showNext() increments before it reads.
ListenThree::ListenThree(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);

    // A file known to lie in the folder locates it. The message is what shows when it cannot be
    // found.
    const QString folder = Drill::folderByMarker(
        chooser->lessonPaths, QStringLiteral("./listening/3/ateq.wav"),
        QStringLiteral("Could not change working folder to lessons/listening/3/"));
    sounds = Drill::listFolder(folder, QStringLiteral("*.wav")).toVector();
    // Shuffling keeps the order from following the folder listing.
    Drill::shuffle(sounds);

    setWindowTitle(tr("Lydøvelse  1.3: tt eller ts eller t"));

    auto *layout = new QVBoxLayout;
    auto *instruction =
        new QLabel(tr("Lyt og svar om ordet indeholder 'tt' eller 'ts' eller kun 't'."));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(5);

    Drill::createSoundPair(this, media, audio);
    auto *againButton = new QPushButton(tr("Lyt igen"));
    layout->addWidget(againButton);
    layout->addSpacing(5);

    ttButton = new QPushButton(tr("Har tt"));
    layout->addWidget(ttButton);
    tsButton = new QPushButton(tr("Har ts"));
    layout->addWidget(tsButton);
    onlyTButton = new QPushButton(tr("Har kun t"));
    layout->addWidget(onlyTButton);
    feedbackLabel = Drill::createVerdictLabel();
    layout->addWidget(feedbackLabel);
    // The verdict stays hidden until a button is pressed, and each new word hides it again.
    feedbackLabel->setVisible(false);
    layout->addSpacing(15);

    auto *nextButton = new QPushButton(tr("Gå til næste ord"));
    layout->addWidget(nextButton);

    connect(againButton, SIGNAL(clicked()), this, SLOT(playAgain()));
    connect(ttButton, SIGNAL(clicked()), this, SLOT(checkTT()));
    connect(tsButton, SIGNAL(clicked()), this, SLOT(checkTS()));
    connect(onlyTButton, SIGNAL(clicked()), this, SLOT(checkT()));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));

    setLayout(layout);
    setMinimumWidth(230);
    showNext();
}

void ListenThree::showNext()
{
    ++current;
    // An unsigned compare catches every index past the last file. With 6 files, the seventh call
    // has current 6 and offers the PDF instead.
    if (uint(current) < uint(sounds.size())) {
        Drill::setSound(media, sounds.at(current));
        feedbackLabel->setVisible(false);
        adjustSize();
        playAgain();
        return;
    }
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?"),
                          tr("Ja, åben PDF"), tr("Nej, tilbage til menuen")},
                         chooser, &TaskChooser::showLectureTwoPDF);
}

void ListenThree::playAgain()
{
    Drill::replay(media);
}

void ListenThree::checkTT()
{
    // Matching is case-sensitive, so "TT" does not count. A word holding both "tt" and "ts" makes
    // both this button and the ts button right.
    if (uint(current) < uint(sounds.size()))
        judge(word().contains(QStringLiteral("tt"), Qt::CaseSensitive));
}

void ListenThree::checkTS()
{
    // The guard matters because the window stays usable after the last word, when current equals
    // the count.
    if (uint(current) < uint(sounds.size()))
        judge(word().contains(QStringLiteral("ts"), Qt::CaseSensitive));
}

void ListenThree::checkT()
{
    // Only the two pairs are looked for: a word without any t counts too.
    if (uint(current) < uint(sounds.size()))
        judge(!word().contains(QStringLiteral("tt"), Qt::CaseSensitive) &&
              !word().contains(QStringLiteral("ts"), Qt::CaseSensitive));
}

// current must lie inside sounds: every caller checks that first.
QString ListenThree::word() const
{
    return Drill::wordOf(sounds.at(current));
}

void ListenThree::judge(bool right)
{
    // Only a right answer reveals the word. A wrong one leaves it hidden for another try.
    if (right)
        Drill::showVerdict(this, feedbackLabel, Drill::Verdict::Right,
                           tr("Korrekt!\nOrdet var: ") + word());
    else
        Drill::showVerdict(this, feedbackLabel, Drill::Verdict::Wrong,
                           tr("Ikke korrekt.\nPrøv igen..."));
}
