/*
 * A drill window that shows one entry of the lessons' word-building list at a time: its cut form
 * as a heading, with the glosses as tool tip. The student's typed word is judged against the
 * entry's finished form. The constructor builds the widgets and shows entry 0. showNext moves
 * `current` on and, after the last entry, offers the next drill. checkInput and yieldWord act on
 * `current` and do nothing once it has run past the entries.
 */
#include "updowntwo.h"

#include "drill.h"
#include "inertmarkup.h"
#include "taskchooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

UpdownTwo::UpdownTwo(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), data(chooser->lessonPaths),
      current(0)
{
    // The window frees itself when closed, so nothing else has to own or delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Ordbygning: Produktion"));

    auto *layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Skriv følgende ord i færdig form:")));

    auto *inner = new QVBoxLayout;
    wordLabel = new QLabel;
    wordLabel->setObjectName(QStringLiteral("wordLabel"));
    wordLabel->setTextFormat(Qt::RichText);
    inner->addWidget(wordLabel);
    inner->addSpacing(5);
    answerEdit = new QLineEdit;
    answerEdit->setObjectName(QStringLiteral("answerEdit"));
    inner->addWidget(answerEdit);
    checkButton = new QPushButton(tr("Check"));
    inner->addWidget(checkButton);
    feedbackLabel = Drill::createVerdictLabel();
    inner->addWidget(feedbackLabel);
    giveUpButton = new QPushButton(tr("Giv op..."));
    inner->addWidget(giveUpButton);
    // Feedback and the give-up button stay hidden until the first check; showNext hides them again
    // for each new word.
    feedbackLabel->setVisible(false);
    giveUpButton->setVisible(false);
    layout->addLayout(inner);
    layout->addSpacing(15);

    auto *nextButton = new QPushButton(tr("Gå til næste ord"));
    layout->addWidget(nextButton);

    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));
    connect(answerEdit, SIGNAL(returnPressed()), this, SLOT(checkInput()));
    connect(checkButton, SIGNAL(clicked()), this, SLOT(checkInput()));
    connect(giveUpButton, SIGNAL(clicked()), this, SLOT(yieldWord()));
    setLayout(layout);
    showTask();
}

void UpdownTwo::showTask()
{
    const QString &form = data.entries.at(current).second;
    // The lesson's markup in the form stays rich text, but loads nothing.
    wordLabel->setText(QStringLiteral("<center><h2>") + inertMarkup(form) +
                       QStringLiteral("</h2></center>"));
    // The tool tip shows the glosses belonging to this same form, so the student can look up each
    // morpheme's meaning.
    wordLabel->setToolTip(data.glossTable(form));
}

void UpdownTwo::showNext()
{
    ++current;
    // The unsigned compare also turns a negative index into a huge value. With 3 entries, current
    // 3 fails the test and falls through to the end-of-drill offer.
    if (uint(current) < uint(data.entries.size())) {
        feedbackLabel->setVisible(false);
        giveUpButton->setVisible(false);
        answerEdit->clear();
        answerEdit->setFocus(Qt::OtherFocusReason);
        showTask();
        adjustSize();
        return;
    }
    // From here on current stays at or beyond the end, so checkInput and yieldWord return at once.
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
                          tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
                         chooser, &TaskChooser::showUpdownThree);
}

void UpdownTwo::checkInput()
{
    // Guards the entries.at() below once the drill has run out of words.
    if (uint(current) >= uint(data.entries.size()))
        return;
    const Drill::Verdict verdict =
        Drill::judge(Drill::Judging::ThreeWay, answerEdit->text(), data.entries.at(current).first);
    const QString text = verdict == Drill::Verdict::Right ? tr("Korrekt!")
                         : verdict == Drill::Verdict::NearlyRight
                             ? tr("Næsten korrekt.\nStore og små bogstaver gælder...")
                             : tr("Ikke korrekt.\nPrøv igen...");
    Drill::showTypedVerdict(this, feedbackLabel, giveUpButton, answerEdit, verdict, text, true);
}

void UpdownTwo::yieldWord()
{
    if (uint(current) >= uint(data.entries.size()))
        return;
    // The box's title reads the same in both languages.
    Drill::showAnswer(nullptr, QStringLiteral("Hrhm..."), tr("Det korrekte færdige ord var:"),
                      data.entries.at(current).first);
    // After the answer is shown the drill moves on, so giving up ends the word like a right answer
    // would.
    showNext();
}
