#include "welcomeone.h"

#include "drill.h"
#include "taskchooser.h"
#include "welcometext.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{

// The text as the editor gives it back: its plain text turns a non-breaking
// space into a blank, and a line or paragraph separator, a carriage return
// or a Windows line end (CR LF) into one line feed. Both texts are compared
// in that form, or a text holding one could never be finished.
QString editorForm(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : text) {
        if (c == QChar::Nbsp)
            c = QLatin1Char(' ');
        else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
                 c == QLatin1Char('\r'))
            c = QLatin1Char('\n');
    }
    return text;
}

} // namespace

WelcomeOne::WelcomeOne(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser)
{
    setAttribute(Qt::WA_DeleteOnClose);

    const QString folder = WelcomeText::folder(chooser->lessonPaths);
    unhyphenated = WelcomeText::read(folder, QStringLiteral("input.txt"));
    lastValid = unhyphenated;
    hyphenated = WelcomeText::read(folder, QStringLiteral("hyphenated.txt"));

    setWindowTitle(tr("Skærmtekstsøvelse 1.1: Stavelsesdeling"));

    auto *layout = new QVBoxLayout;
    auto *instruction = new QLabel(
        tr("Her er igen den tekst, der stod på skærmen lige efter velkomsten. Stavelsesdel den "
           "efter de tre regler, du netop har lært. Du finder facitlisten og en oversættelse i "
           "indstikshæftet, men brug den først, når du har prøvet så godt du kan selv."));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(5);

    textEdit = new QTextEdit;
    textEdit->setPlainText(unhyphenated);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    textEdit->setFont(font);
    layout->addWidget(textEdit);

    auto *checkButton = new QPushButton(tr("Check"));
    layout->addWidget(checkButton);
    feedbackLabel = Drill::createVerdictLabel();
    layout->addWidget(feedbackLabel);
    giveUpButton = new QPushButton(tr("Giv op..."));
    layout->addWidget(giveUpButton);

    connect(textEdit, SIGNAL(textChanged()), this, SLOT(preventLoss()));
    connect(checkButton, SIGNAL(clicked()), this, SLOT(checkInput()));
    connect(giveUpButton, SIGNAL(clicked()), this, SLOT(yieldHyphen()));

    feedbackLabel->setVisible(false);
    giveUpButton->setVisible(false);
    setLayout(layout);
}

void WelcomeOne::preventLoss()
{
    const int position = textEdit->textCursor().position();
    if (textEdit->toPlainText().remove(QLatin1Char('-')) != editorForm(unhyphenated)) {
        // The change touched more than hyphens. The last valid text comes
        // back without a second round of this guard: a text that never
        // passes it (one with hyphens of its own) would otherwise be
        // restored again and again.
        const QSignalBlocker blocker(textEdit);
        textEdit->setPlainText(lastValid);
        // Beyond the end of the restored text the cursor stays at its start,
        // where replacing the text left it.
        if (position < textEdit->document()->characterCount()) {
            QTextCursor cursor = textEdit->textCursor();
            cursor.setPosition(position);
            textEdit->setTextCursor(cursor);
        }
    }
    lastValid = textEdit->toPlainText();
}

void WelcomeOne::checkInput()
{
    if (textEdit->toPlainText() == editorForm(hyphenated)) {
        feedbackLabel->setText(Drill::verdictMarkup(Drill::Verdict::Right, tr("Korrekt!")));
        giveUpButton->setVisible(false);
        Drill::offerNextStep(
            this,
            {tr("Korrekt!"),
             tr("Korrekt! Det var alt for denne øvelse. Vil du gå videre til næste øvelse?"),
             tr("Ja, næste øvelse"), tr("Nej, tilbage til menuen")},
            chooser, &TaskChooser::showWelcomeTwo);
        return;
    }
    Drill::showTypedVerdict(this, feedbackLabel, giveUpButton, textEdit, Drill::Verdict::Wrong,
                            tr("Ikke korrekt.\nPrøv igen..."), false);
}

void WelcomeOne::yieldHyphen()
{
    // The student's text stays, and so does the window.
    Drill::showAnswer(this, tr("Hrhm..."), tr("Det korrekte er:"), hyphenated);
}
