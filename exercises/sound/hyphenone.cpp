#include "hyphenone.h"

#include "drill.h"
#include "scalinggraphicsview.h"
#include "taskchooser.h"
#include "tonepicture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

HyphenOne::HyphenOne(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);

    const QString folder = Drill::folderByMarker(
        chooser->lessonPaths, QStringLiteral("./hyphenate/Nuuk.png"),
        QStringLiteral("Could not change working folder to lessons/hyphenate/"));
    pictures = Drill::listFolder(folder, QStringLiteral("*.png")).toVector();
    Drill::shuffle(pictures);

    setWindowTitle(tr("Stavelsesdeling af bynavne"));

    auto *instruction = new QLabel(tr("Del ordet med -; brug noderne til hjælp."));
    instruction->setWordWrap(true);

    // Never given a text: it keeps the window at least 700 pixels wide.
    spacerLabel = new QLabel(word);
    spacerLabel->setWordWrap(true);
    spacerLabel->setMinimumWidth(700);

    auto *nextButton = new QPushButton(tr("Næste ord"));
    view = TonePicture::createView(this, scene, pictureItem);

    // Return is not bound: only "Check" judges.
    answerEdit = new QLineEdit(word);
    connect(answerEdit, SIGNAL(textChanged(const QString &)), this,
            SLOT(preventLoss(const QString &)));
    auto *checkButton = new QPushButton(tr("Check"));
    giveUpButton = new QPushButton(tr("Giv op..."));
    feedbackLabel = Drill::createVerdictLabel();

    auto *layout = new QVBoxLayout;
    layout->addWidget(instruction);
    layout->addSpacing(5);
    layout->addWidget(spacerLabel);
    layout->addWidget(view, 0, Qt::AlignHCenter);
    layout->addSpacing(5);
    layout->addWidget(nextButton);
    layout->addWidget(answerEdit);
    layout->addWidget(checkButton);
    layout->addWidget(feedbackLabel);
    layout->addWidget(giveUpButton);

    connect(nextButton, SIGNAL(clicked()), this, SLOT(nextWord()));
    connect(checkButton, SIGNAL(clicked()), this, SLOT(checkInput()));
    connect(giveUpButton, SIGNAL(clicked()), this, SLOT(yieldHyphen()));

    feedbackLabel->setVisible(false);
    giveUpButton->setVisible(false);
    setLayout(layout);
    nextWord();
}

void HyphenOne::nextWord()
{
    ++current;
    if (uint(current) >= uint(pictures.size())) {
        Drill::offerNextStep(
            this,
            {tr("Færdig!"),
             tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
             tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
            chooser, &TaskChooser::showListenFour);
        return;
    }

    hyphenated = Drill::wordOf(pictures.at(current));
    word = hyphenated;
    word.remove(QLatin1Char('-'));
    lastValid = word;
    answerEdit->setText(word);
    TonePicture::show(scene, pictureItem, view, pictures.at(current));
    feedbackLabel->setVisible(false);
    giveUpButton->setVisible(false);
    TonePicture::fitWindow(this, view);
}

void HyphenOne::preventLoss(QString current)
{
    const int position = answerEdit->cursorPosition();
    if (current.remove(QLatin1Char('-')) != word) {
        // Something else than a hyphen changed. Setting the text back runs
        // this guard once more, and that round finds it valid. A position
        // beyond the restored text is not taken: the cursor stays at the end,
        // where setting the text put it.
        answerEdit->setText(lastValid);
        if (position <= answerEdit->text().size())
            answerEdit->setCursorPosition(position);
    }
    lastValid = answerEdit->text();
}

void HyphenOne::checkInput()
{
    const Drill::Verdict verdict =
        Drill::judge(Drill::Judging::Exact, answerEdit->text(), hyphenated);
    // A right answer leaves the town in place; "Næste ord" moves on.
    Drill::showTypedVerdict(this, feedbackLabel, giveUpButton, answerEdit, verdict,
                            verdict == Drill::Verdict::Right ? tr("Korrekt!")
                                                             : tr("Ikke korrekt.\nPrøv igen..."),
                            false);
    // The verdict takes room that a picture as high as the screen allows
    // must give up.
    TonePicture::fitWindow(this, view);
}

void HyphenOne::yieldHyphen()
{
    Drill::showAnswer(this, tr("Hrhm..."), tr("Det korrekte er:"), hyphenated);
    nextWord();
}
