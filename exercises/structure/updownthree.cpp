/*
 * Runs the translation drill of word building: the glosses of a word's morphemes are shown and the
 * student types the finished word. showTask renders the current entry's gloss line, and showNext
 * advances current, resets the answer widgets and calls it. checkInput judges the typed text
 * against the finished word, and yieldWord reveals it. After the last word, a box says the list is
 * done and the window closes; no next exercise is offered.
 */
#include "updownthree.h"

#include "drill.h"
#include "taskchooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

UpdownThree::UpdownThree(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), data(chooser->lessonPaths),
      current(0)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Ordbygning: Oversættelse"));

    auto *layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Oversæt følgende glossering til et ord i færdig form:")));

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
    // Shows entry 0. UpdownData has already reported an empty list.
    showTask();
}

void UpdownThree::showTask()
{
    // Reads entries.at(current) without a check, so it runs only while current is in range: from
    // the constructor at 0, and from showNext after its bound check.
    wordLabel->setText(QStringLiteral("<center><h2>") +
                       data.glossLine(data.entries.at(current).second) +
                       QStringLiteral("</h2></center>"));
}

void UpdownThree::showNext()
{
    ++current;
    if (uint(current) < uint(data.entries.size())) {
        feedbackLabel->setVisible(false);
        giveUpButton->setVisible(false);
        answerEdit->clear();
        answerEdit->setFocus(Qt::OtherFocusReason);
        // The new task is set before adjustSize so the window fits its text.
        showTask();
        adjustSize();
        return;
    }
    // The last step of word building: nothing further opens.
    QMessageBox::information(nullptr, tr("Færdig!"),
                             tr("Der er ikke flere ord...vinduet lukker sig selv nu."));
    // With WA_DeleteOnClose set in the constructor, closing also deletes the window.
    close();
}

void UpdownThree::checkInput()
{
    // Once current is past the last word, a late Return or click does nothing.
    if (uint(current) >= uint(data.entries.size()))
        return;
    // Judged against the finished word, the first member of the entry; the second member is shown
    // only as glosses.
    const Drill::Verdict verdict =
        Drill::judge(Drill::Judging::ThreeWay, answerEdit->text(), data.entries.at(current).first);
    const QString text = verdict == Drill::Verdict::Right ? tr("Korrekt!")
                         : verdict == Drill::Verdict::NearlyRight
                             ? tr("Næsten korrekt.\nStore og små bogstaver gælder...")
                             : tr("Ikke korrekt.\nPrøv igen...");
    Drill::showTypedVerdict(this, feedbackLabel, giveUpButton, answerEdit, verdict, text, true);
}

void UpdownThree::yieldWord()
{
    if (uint(current) >= uint(data.entries.size()))
        return;
    // The box's title reads the same in both languages.
    Drill::showAnswer(nullptr, QStringLiteral("Hrhm..."), tr("Det korrekte færdige ord var:"),
                      data.entries.at(current).first);
    // After the reveal the next word follows. On the last word, that ends the drill.
    showNext();
}
