/*
 * A repeat-after-me drill. PronounceData, built from the chooser's lesson paths, supplies the word
 * order and a map from each word to its recording. Each showNext loads the next word's recording,
 * shows the word as a heading and plays it. After the last word, showNext offers PronounceTwo.
 */
#include "pronounceone.h"

#include "drill.h"
#include "taskchooser.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// data is built in the initializer list, so a failure in PronounceData surfaces before any widget
// of this window exists.
PronounceOne::PronounceOne(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), data(chooser->lessonPaths),
      current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Udtaleøvelse 1.1: Gentag"));

    auto *layout = new QVBoxLayout;
    auto *instruction = new QLabel(tr("Lyt og gentag ordet."));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);

    Drill::createSoundPair(this, media, audio);

    wordLabel = new QLabel;
    wordLabel->setObjectName(QStringLiteral("wordLabel"));
    wordLabel->setTextFormat(Qt::RichText);
    layout->addWidget(wordLabel);
    layout->addSpacing(5);

    auto *againButton = new QPushButton(tr("Lyt igen"));
    layout->addWidget(againButton);
    layout->addSpacing(5);

    auto *nextButton = new QPushButton(tr("Gå til næste ord"));
    layout->addWidget(nextButton);

    connect(againButton, SIGNAL(clicked()), this, SLOT(playAgain()));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));

    setLayout(layout);
    showNext();
}

void PronounceOne::showNext()
{
    ++current;
    if (uint(current) < uint(data.words.size())) {
        const QString &word = data.words.at(current);
        // The map holds one path per word, so a word recorded twice plays the same recording at
        // both of its turns.
        Drill::setSound(media, data.soundFiles.value(word));
        // Escaping keeps a word holding < or & from being read as markup in the rich-text label.
        wordLabel->setText(QStringLiteral("<h2>") + word.toHtmlEscaped() + QStringLiteral("</h2>"));
        adjustSize();
        playAgain();
        return;
    }
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
                          tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
                         chooser, &TaskChooser::showPronounceTwo);
}

void PronounceOne::playAgain()
{
    Drill::replay(media);
}
