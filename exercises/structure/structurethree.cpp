/*
 * Runs the listen-and-form drill. The first field of a row is played, the student types the word
 * formed from it (the second field), and once that is right a button plays the second field's
 * recording. Two media pairs hold the two sounds, and showNext reloads both for each row. current
 * indexes the shuffled data.rows; checkInput judges the answer against field 1 and yieldWord
 * reveals it. After the last row, the next exercise offered depends on the set folder.
 */
#include "structurethree.h"

#include "drill.h"
#include "taskchooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <phonon/MediaObject>

namespace
{

// The instructions and the line above the answer exist only as catalogue
// keys: a prefix and the set.
[[maybe_unused]] const char *const catalogueKeys[] = {
    QT_TRANSLATE_NOOP("StructureThree", "structure 3 ./1/"),
    QT_TRANSLATE_NOOP("StructureThree", "structure 3 ./2/"),
    QT_TRANSLATE_NOOP("StructureThree", "structure 3 ./3/"),
    QT_TRANSLATE_NOOP("StructureThree", "structure 3.form ./1/"),
    QT_TRANSLATE_NOOP("StructureThree", "structure 3.form ./2/"),
    QT_TRANSLATE_NOOP("StructureThree", "structure 3.form ./3/"),
};

} // namespace

// Like the other structure windows, it reads row 0 without a check and relies on StructureData to
// report an empty list.
StructureThree::StructureThree(const QString &folder, const QString &title, TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), data(chooser->lessonPaths, folder),
      current(0)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    Drill::createSoundPair(this, media, audio);
    media->setObjectName(QStringLiteral("media"));
    Drill::setSound(media, data.soundFile(data.rows.at(0).at(0)));
    // A second media pair keeps the formed word's recording apart, so replaying the town name
    // never replaces it.
    Drill::createSoundPair(this, correctMedia, correctAudio);
    correctMedia->setObjectName(QStringLiteral("correctMedia"));
    Drill::setSound(correctMedia, data.soundFile(data.rows.at(0).at(1)));

    auto *layout = new QVBoxLayout;
    // Keys are built at run time from the set. For example, "./2/" gives "structure 3 ./2/" here
    // and "structure 3.form ./2/" for the line above the answer; all six are listed above.
    auto *instruction =
        new QLabel(tr((QStringLiteral("structure 3 ") + data.folder).toUtf8().constData()));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(5);
    auto *againButton = new QPushButton(tr("Lyt igen"));
    layout->addWidget(againButton);
    layout->addSpacing(5);
    layout->addWidget(
        new QLabel(tr((QStringLiteral("structure 3.form ") + data.folder).toUtf8().constData())));
    answerEdit = new QLineEdit;
    answerEdit->setObjectName(QStringLiteral("answerEdit"));
    layout->addWidget(answerEdit);
    checkButton = new QPushButton(tr("Check"));
    layout->addWidget(checkButton);
    feedbackLabel = Drill::createVerdictLabel();
    layout->addWidget(feedbackLabel);
    hearCorrectButton = new QPushButton(tr("Hør den korrekte udtale"));
    layout->addWidget(hearCorrectButton);
    giveUpButton = new QPushButton(tr("Giv op..."));
    layout->addWidget(giveUpButton);
    layout->addSpacing(15);
    auto *nextButton = new QPushButton(tr("Gå til næste ord"));
    layout->addWidget(nextButton);

    connect(againButton, SIGNAL(clicked()), this, SLOT(playAgain()));
    connect(hearCorrectButton, SIGNAL(clicked()), this, SLOT(playCorrectAgain()));
    connect(answerEdit, SIGNAL(returnPressed()), this, SLOT(checkInput()));
    connect(checkButton, SIGNAL(clicked()), this, SLOT(checkInput()));
    connect(giveUpButton, SIGNAL(clicked()), this, SLOT(yieldWord()));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));

    feedbackLabel->setVisible(false);
    // The hear-correct button starts hidden. Only checkInput shows it, after a right answer.
    hearCorrectButton->setVisible(false);
    giveUpButton->setVisible(false);
    setLayout(layout);
}

void StructureThree::show()
{
    setVisible(true);
    media->play();
}

void StructureThree::showNext()
{
    ++current;
    if (uint(current) < uint(data.rows.size())) {
        const QStringList &row = data.rows.at(current);
        Drill::setSound(media, data.soundFile(row.at(0)));
        // Both sounds are swapped before anything is shown, so the hear-correct button never plays
        // the previous row's word.
        Drill::setSound(correctMedia, data.soundFile(row.at(1)));
        feedbackLabel->setVisible(false);
        hearCorrectButton->setVisible(false);
        giveUpButton->setVisible(false);
        answerEdit->clear();
        answerEdit->setFocus(Qt::OtherFocusReason);
        adjustSize();
        // The new town name plays at once.
        playAgain();
        return;
    }

    // Set 3 leads on to the booklet of lecture 5, asked as a next exercise.
    void (TaskChooser::*nextStep)() = nullptr;
    // Folder "./1/" leads to the fourth structure exercise, "./2/" to the sixth and "./3/" to the
    // lecture 5 booklet. Any other folder passes a null step.
    if (data.folder == QLatin1String("./1/"))
        nextStep = &TaskChooser::showStructureFour;
    else if (data.folder == QLatin1String("./2/"))
        nextStep = &TaskChooser::showStructureSix;
    else if (data.folder == QLatin1String("./3/"))
        nextStep = &TaskChooser::showLectureFivePDF;
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
                          tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
                         chooser, nextStep);
}

void StructureThree::playAgain()
{
    Drill::replay(media);
}

void StructureThree::playCorrectAgain()
{
    Drill::replay(correctMedia);
}

void StructureThree::checkInput()
{
    if (uint(current) >= uint(data.rows.size()))
        return;
    // The answer is judged against field 1, the formed word, not the town name that was heard.
    const Drill::Verdict verdict =
        Drill::judge(Drill::Judging::ThreeWay, answerEdit->text(), data.rows.at(current).at(1));
    const QString text = verdict == Drill::Verdict::Right ? tr("Korrekt!")
                         : verdict == Drill::Verdict::NearlyRight
                             ? tr("Næsten korrekt.\nStore og små bogstaver gælder...")
                             : tr("Ikke korrekt.\nPrøv igen...");
    QString markup = Drill::verdictMarkup(verdict, text);
    // A right answer rebuilds the markup with an extra line asking the student to say the word
    // before hearing it.
    if (verdict == Drill::Verdict::Right) {
        markup = Drill::verdictMarkup(
            verdict, text, tr("Prøv nu selv at udtale ordet inden du hører den korrekte udtale."));
        // Once shown for a row, the formed word stays to be heard.
        hearCorrectButton->setVisible(true);
    }
    // The composed markup goes in whole, so the extra line for a right answer shows under the
    // verdict.
    Drill::showTypedVerdictMarkup(this, feedbackLabel, giveUpButton, answerEdit, verdict, markup,
                                  true);
}

void StructureThree::yieldWord()
{
    if (uint(current) >= uint(data.rows.size()))
        return;
    // Reveals field 1 and moves on. showNext then hides the hear-correct button again for the next
    // row.
    Drill::showAnswer(nullptr, tr("Hrhm..."), tr("Det korrekte ord var:"),
                      data.rows.at(current).at(1));
    showNext();
}
