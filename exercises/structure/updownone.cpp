/*
 * Shows the shuffled finished words one at a time. The help button reveals a word's segmented
 * form, with a tool tip listing its morphemes beside their glosses. current indexes data.entries.
 * showNext advances it and resets the help, and after the last word it offers the second
 * word-building exercise.
 */
#include "updownone.h"

#include "drill.h"
#include "inertmarkup.h"
#include "taskchooser.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The lesson's markup in a word stays rich text, but loads nothing.
QString wordMarkup(const QString &word)
{
    return QStringLiteral("<center><h2>") + inertMarkup(word) + QStringLiteral("</h2></center>");
}

QString helpMarkup(const QString &form)
{
    // The segmented form, centred and in italics.
    return QStringLiteral("<center><i>") + inertMarkup(form) + QStringLiteral("</i></center>");
}

} // namespace

UpdownOne::UpdownOne(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), data(chooser->lessonPaths),
      current(0)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Ordbygning: Reception"));

    auto *layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Prøv at forstå og at udtale følgende ord:")));

    auto *inner = new QVBoxLayout;
    // Entry 0 is read without a check because UpdownData reports an empty list before this point.
    wordLabel = new QLabel(wordMarkup(data.entries.at(0).first));
    wordLabel->setObjectName(QStringLiteral("wordLabel"));
    wordLabel->setTextFormat(Qt::RichText);
    inner->addWidget(wordLabel);
    inner->addSpacing(5);
    helpButton = new QPushButton(tr("Vis hjælp"));
    inner->addWidget(helpButton);
    // The help for entry 0 is filled in but hidden. showHelp sets the text and tool tip again for
    // whichever entry is current.
    helpLabel = new QLabel(helpMarkup(data.entries.at(0).second));
    helpLabel->setObjectName(QStringLiteral("helpLabel"));
    helpLabel->setTextFormat(Qt::RichText);
    helpLabel->setVisible(false);
    inner->addWidget(helpLabel);
    layout->addLayout(inner);
    layout->addSpacing(15);

    auto *nextButton = new QPushButton(tr("Gå til næste ord"));
    layout->addWidget(nextButton);

    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));
    connect(helpButton, SIGNAL(clicked()), this, SLOT(showHelp()));
    setLayout(layout);
}

void UpdownOne::showNext()
{
    ++current;
    if (uint(current) < uint(data.entries.size())) {
        helpLabel->setVisible(false);
        // The previous word's help is hidden, and its text is not replaced until showHelp runs
        // again.
        helpButton->setVisible(true);
        wordLabel->setText(wordMarkup(data.entries.at(current).first));
        adjustSize();
        return;
    }
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
                          tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
                         chooser, &TaskChooser::showUpdownTwo);
}

void UpdownOne::showHelp()
{
    // Once current is past the last word, the help button does nothing.
    if (uint(current) >= uint(data.entries.size()))
        return;
    const QString &form = data.entries.at(current).second;
    helpButton->setVisible(false);
    helpLabel->setText(helpMarkup(form));
    // The tool tip pairs each morpheme with its gloss. For example, "hus+e" gives two rows, "hus"
    // and "+e".
    helpLabel->setToolTip(data.glossTable(form));
    helpLabel->setVisible(true);
    adjustSize();
}
