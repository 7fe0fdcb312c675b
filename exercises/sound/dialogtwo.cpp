#include "dialogtwo.h"

#include "drill.h"
#include "taskchooser.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <phonon/MediaObject>

namespace
{

// A line of the dialogue as a heading, shown exactly as written.
QString heading(const QString &text)
{
    return QStringLiteral("<h2>") + text.toHtmlEscaped() + QStringLiteral("</h2>");
}

} // namespace

DialogTwo::DialogTwo(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser),
      data(chooser->lessonPaths, tr("danish.txt")), current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Minidialog 1.2: Giv respons"));

    auto *layout = new QVBoxLayout;
    auto *instruction = new QLabel(
        tr("Anden øvelse er lidt vanskeligere, for nu er der også lidt indhold med i spillet. Du "
           "får først Joralies sætninger som du så skal give et fornuftigt respons på!"));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(15);

    Drill::createSoundPair(this, questionMedia, questionAudio);
    questionMedia->setObjectName(QStringLiteral("questionMedia"));
    questionLabel = new QLabel;
    questionLabel->setObjectName(QStringLiteral("questionLabel"));
    questionLabel->setTextFormat(Qt::RichText);
    layout->addWidget(questionLabel);
    auto *questionButton = new QPushButton(tr("Hør spørgsmålet"));
    layout->addWidget(questionButton);

    Drill::createSoundPair(this, answerMedia, answerAudio);
    answerMedia->setObjectName(QStringLiteral("answerMedia"));
    answerLabel = new QLabel;
    answerLabel->setObjectName(QStringLiteral("answerLabel"));
    answerLabel->setTextFormat(Qt::RichText);
    layout->addWidget(answerLabel);
    auto *answerButton = new QPushButton(tr("Hør svaret"));
    layout->addWidget(answerButton);
    layout->addSpacing(15);

    auto *nextButton = new QPushButton(tr("Næste dialog"));
    layout->addWidget(nextButton);

    connect(questionButton, SIGNAL(clicked()), this, SLOT(playAgainQ()));
    connect(answerButton, SIGNAL(clicked()), this, SLOT(playAgainA()));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));

    setLayout(layout);
    setMinimumWidth(250);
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
    questionLabel->setText(heading(dialogue.at(2)));
    questionLabel->setToolTip(heading(dialogue.at(4)));
    Drill::setSound(questionMedia, dialogue.at(0));
    answerLabel->setText(heading(dialogue.at(5)));
    answerLabel->setToolTip(heading(dialogue.at(3)));
    Drill::setSound(answerMedia, dialogue.at(1));
    adjustSize();
    playAgainQ();
}
