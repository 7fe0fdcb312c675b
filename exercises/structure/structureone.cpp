/*
 * Runs the listening drill of a structure set: each row's first field is played as a recording and
 * the student types what was heard. The constructor gets the shuffled rows from StructureData,
 * loads row 0's sound and builds the window, and show starts playback. current indexes data.rows.
 * showNext advances it and loads the next sound, while checkInput and yieldWord judge or reveal
 * field 0 of that row. After the last row, whatever the set, the student is offered the second
 * structure exercise.
 */
#include "structureone.h"

#include "drill.h"
#include "taskchooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <phonon/MediaObject>

namespace
{

// The instruction exists only as a catalogue key: a prefix and the set.
[[maybe_unused]] const char *const catalogueKeys[] = {
    QT_TRANSLATE_NOOP("StructureOne", "structure 1 ./1/"),
};

} // namespace

StructureOne::StructureOne(const QString &folder, const QString &title, TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), data(chooser->lessonPaths, folder),
      current(0)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    Drill::createSoundPair(this, media, audio);
    media->setObjectName(QStringLiteral("media"));
    // Row 0 is read without a check because StructureData's constructor already reports an empty
    // list. The sound is only loaded here; show plays it.
    Drill::setSound(media, data.soundFile(data.rows.at(0).at(0)));

    auto *layout = new QVBoxLayout;
    // The key is built at run time. For example, folder "./1/" gives "structure 1 ./1/", the one
    // entry listed above. tr returns a key that no catalogue holds as it stands.
    auto *instruction =
        new QLabel(tr((QStringLiteral("structure 1 ") + data.folder).toUtf8().constData()));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(5);
    auto *againButton = new QPushButton(tr("Lyt igen"));
    layout->addWidget(againButton);
    layout->addSpacing(5);
    layout->addWidget(new QLabel(tr("Skriv hvad du hørte:")));
    answerEdit = new QLineEdit;
    answerEdit->setObjectName(QStringLiteral("answerEdit"));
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
    connect(answerEdit, SIGNAL(returnPressed()), this, SLOT(checkInput()));
    connect(checkButton, SIGNAL(clicked()), this, SLOT(checkInput()));
    connect(giveUpButton, SIGNAL(clicked()), this, SLOT(yieldWord()));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));

    // Both start hidden, and showNext hides them again for each new row.
    feedbackLabel->setVisible(false);
    giveUpButton->setVisible(false);
    setLayout(layout);
}

void StructureOne::show()
{
    // This hides QWidget::show, which is not virtual, so playback starts only when show is called
    // on a StructureOne.
    setVisible(true);
    media->play();
}

void StructureOne::showNext()
{
    ++current;
    // The unsigned cast also counts a negative index as past the end.
    if (uint(current) < uint(data.rows.size())) {
        Drill::setSound(media, data.soundFile(data.rows.at(current).at(0)));
        feedbackLabel->setVisible(false);
        giveUpButton->setVisible(false);
        answerEdit->clear();
        answerEdit->setFocus(Qt::OtherFocusReason);
        adjustSize();
        // The new row's town name plays at once, without a click on the replay button.
        playAgain();
        return;
    }
    // Reached once current passes the last row; the next step offered does not depend on the
    // folder.
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
                          tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
                         chooser, &TaskChooser::showStructureTwo);
}

void StructureOne::playAgain()
{
    Drill::replay(media);
}

void StructureOne::checkInput()
{
    // Once current is past the last row, a late Return or click does nothing.
    if (uint(current) >= uint(data.rows.size()))
        return;
    const Drill::Verdict verdict =
        Drill::judge(Drill::Judging::ThreeWay, answerEdit->text(), data.rows.at(current).at(0));
    const QString text = verdict == Drill::Verdict::Right ? tr("Korrekt!")
                         : verdict == Drill::Verdict::NearlyRight
                             ? tr("Næsten korrekt.\nStore og små bogstaver gælder...")
                             : tr("Ikke korrekt.\nPrøv igen...");
    Drill::showTypedVerdict(this, feedbackLabel, giveUpButton, answerEdit, verdict, text, true);
}

void StructureOne::yieldWord()
{
    if (uint(current) >= uint(data.rows.size()))
        return;
    // Reveals field 0 and moves on. On the last row, that leads to the finish offer.
    Drill::showAnswer(nullptr, tr("Hrhm..."), tr("Det korrekte ord var:"),
                      data.rows.at(current).at(0));
    showNext();
}
