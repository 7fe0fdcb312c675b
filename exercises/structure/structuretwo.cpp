/*
 * Runs the written form drill of a structure set. Each row's town name is shown in a task text,
 * with its note when there is one, and the student types the formed word, field 1; no sound is
 * played. The constructor starts current at -1 and calls showNext, which raises it to 0 and fills
 * the task label. checkInput and yieldWord then work on that row. After the last row, the next
 * exercise offered depends on the set folder.
 */
#include "structuretwo.h"

#include "drill.h"
#include "inertmarkup.h"
#include "taskchooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace
{

// The instructions and task texts exist only as catalogue keys: a prefix
// and the set. A task text has %1 where the town name goes.
[[maybe_unused]] const char *const catalogueKeys[] = {
    QT_TRANSLATE_NOOP("StructureTwo", "structure 2 ./1/"),
    QT_TRANSLATE_NOOP("StructureTwo", "structure 2 ./2/"),
    QT_TRANSLATE_NOOP("StructureTwo", "structure 2 ./3/"),
    QT_TRANSLATE_NOOP("StructureTwo", "structure 2.form ./1/"),
    QT_TRANSLATE_NOOP("StructureTwo", "structure 2.form ./2/"),
    QT_TRANSLATE_NOOP("StructureTwo", "structure 2.form ./3/"),
};

} // namespace

// current starts one before the first row because showNext raises it before use.
StructureTwo::StructureTwo(const QString &folder, const QString &title, TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), data(chooser->lessonPaths, folder),
      current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    auto *layout = new QVBoxLayout;
    auto *instruction =
        new QLabel(tr((QStringLiteral("structure 2 ") + data.folder).toUtf8().constData()));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(5);
    taskLabel = new QLabel;
    taskLabel->setObjectName(QStringLiteral("taskLabel"));
    // Rich text is set explicitly so the bold town name and the larger font render. The fields are
    // passed through inertMarkup first.
    taskLabel->setTextFormat(Qt::RichText);
    layout->addWidget(taskLabel);
    layout->addSpacing(5);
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

    connect(answerEdit, SIGNAL(returnPressed()), this, SLOT(checkInput()));
    connect(checkButton, SIGNAL(clicked()), this, SLOT(checkInput()));
    connect(giveUpButton, SIGNAL(clicked()), this, SLOT(yieldWord()));
    connect(nextButton, SIGNAL(clicked()), this, SLOT(showNext()));

    feedbackLabel->setVisible(false);
    giveUpButton->setVisible(false);
    setLayout(layout);
    // Fills the task for row 0. Before this call current is -1, which the unsigned checks in
    // checkInput and yieldWord count as out of range: uint(-1) is far above any row count.
    showNext();
}

void StructureTwo::showNext()
{
    ++current;
    if (uint(current) < uint(data.rows.size())) {
        // The lesson's markup in the fields stays rich text, but loads
        // nothing.
        const QStringList &row = data.rows.at(current);
        const QString town = inertMarkup(row.at(0));
        // Only a row of exactly three fields gets a note. For example, "A\tB\tC" shows " (C)"
        // after the town, while a row of four or more fields shows none.
        const QString note =
            row.size() == 3 ? QStringLiteral(" (") + inertMarkup(row.at(2)) + QStringLiteral(")")
                            : QString();
        // For example, folder "./3/" looks up "structure 2.form ./3/".
        QString form = tr((QStringLiteral("structure 2.form ") + data.folder).toUtf8().constData());
        // A key that the catalogues lack has no place for the town name.
        static const QRegularExpression marker(QStringLiteral("%[1-9]"));
        // A translated text such as "Form a word from %1" gets the escaped town name. The
        // untranslated key comes back as it stands, has no marker, and is used unchanged.
        if (form.contains(marker))
            form = form.arg(town);
        // The town name is drawn bold at size +3, the note follows in the same size, and the task
        // text goes on its own line below.
        taskLabel->setText(QStringLiteral("<font size='+3'>") + tr("Bynavn:") +
                           QStringLiteral(" <b>") + town + QStringLiteral("</b>") + note +
                           QStringLiteral("</font><br>") + form + QStringLiteral("<br>"));
        feedbackLabel->setVisible(false);
        giveUpButton->setVisible(false);
        answerEdit->clear();
        answerEdit->setFocus(Qt::OtherFocusReason);
        adjustSize();
        return;
    }

    void (TaskChooser::*nextStep)() = nullptr;
    // Folder "./1/" leads to the third structure exercise, "./2/" to the fifth and "./3/" to the
    // seventh. Any other folder passes a null step.
    if (data.folder == QLatin1String("./1/"))
        nextStep = &TaskChooser::showStructureThree;
    else if (data.folder == QLatin1String("./2/"))
        nextStep = &TaskChooser::showStructureFive;
    else if (data.folder == QLatin1String("./3/"))
        nextStep = &TaskChooser::showStructureSeven;
    Drill::offerNextStep(this,
                         {tr("Færdig!"),
                          tr("Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?"),
                          tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
                         chooser, nextStep);
}

void StructureTwo::checkInput()
{
    if (uint(current) >= uint(data.rows.size()))
        return;
    // Judged against field 1, the formed word; field 0 is only shown.
    const Drill::Verdict verdict =
        Drill::judge(Drill::Judging::ThreeWay, answerEdit->text(), data.rows.at(current).at(1));
    const QString text = verdict == Drill::Verdict::Right ? tr("Korrekt!")
                         : verdict == Drill::Verdict::NearlyRight
                             ? tr("Næsten korrekt.\nStore og små bogstaver gælder...")
                             : tr("Ikke korrekt.\nPrøv igen...");
    Drill::showTypedVerdict(this, feedbackLabel, giveUpButton, answerEdit, verdict, text, true);
}

void StructureTwo::yieldWord()
{
    if (uint(current) >= uint(data.rows.size()))
        return;
    // Reveals the formed word and moves on. Past the last row, this ends in the finish offer.
    Drill::showAnswer(nullptr, tr("Hrhm..."), tr("Det korrekte ord var:"),
                      data.rows.at(current).at(1));
    showNext();
}
