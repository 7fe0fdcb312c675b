/*
 * A read-aloud drill over the welcome text. The whole text sits in a rich-text label, and each
 * press of the button moves current on, bolds that word in blue and loads picture number current
 * into the tone-notation view. The folder's .png files, in listing order, set the number of steps,
 * not the word count. After the last picture, the drill offers the third lecture PDF. Every step
 * resizes the window through TonePicture::fitWindow.
 */
#include "welcometwo.h"

#include "drill.h"
#include "scalinggraphicsview.h"
#include "taskchooser.h"
#include "tonepicture.h"
#include "welcometext.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WelcomeTwo::WelcomeTwo(TaskChooser *chooser)
    : QWidget(nullptr, Drill::windowFlags()), chooser(chooser), current(-1)
{
    setAttribute(Qt::WA_DeleteOnClose);

    const QString folder = WelcomeText::folder(chooser->lessonPaths);
    text = WelcomeText::read(folder, QStringLiteral("input.txt"));
    // Picture i belongs to word i: the listing's name order is the text's order.
    pictures = Drill::listFolder(folder, QStringLiteral("*.png"));

    setWindowTitle(tr("Skærmtekstsøvelse 1.2: Udtale"));

    auto *instruction = new QLabel(
        tr("Læs teksten op ord for ord og væn dig til de skiftende tonehøjder. Tryk <Næste ord> "
           "efter hvert ord, når du føler, at din udtale er ved at være korrekt. Så får du "
           "ordet i fonetisk skrift i vores lille nodesystem, så du har noget at kontrollere "
           "din udtale på. Du finder en oversættelse i indstikshæftet."));
    // Plain text keeps "<Næste ord>" in the instruction from being taken as a tag.
    instruction->setTextFormat(Qt::PlainText);
    instruction->setWordWrap(true);

    // The raw text stands only until the constructor's nextWord call replaces it with escaped
    // markup.
    textLabel = new QLabel(text);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setTextFormat(Qt::RichText);
    textLabel->setWordWrap(true);
    textLabel->setMinimumWidth(700);

    auto *nextButton = new QPushButton(tr("Næste ord"));
    view = TonePicture::createView(this, scene, pictureItem);

    auto *layout = new QVBoxLayout;
    layout->addWidget(instruction);
    layout->addSpacing(5);
    layout->addWidget(textLabel);
    layout->addWidget(view, 0, Qt::AlignHCenter);
    layout->addSpacing(5);
    layout->addWidget(nextButton);

    connect(nextButton, SIGNAL(clicked()), this, SLOT(nextWord()));

    setLayout(layout);
    nextWord();
}

void WelcomeTwo::nextWord()
{
    ++current;
    // With no pictures at all, the constructor's own call already reaches this offer.
    if (uint(current) >= uint(pictures.size())) {
        Drill::offerNextStep(
            this,
            {tr("Færdig!"),
             tr("Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?"),
             tr("Ja, åben PDF"), tr("Nej, tilbage til menuen")},
            chooser, &TaskChooser::showLectureThreePDF);
        return;
    }

    TonePicture::show(scene, pictureItem, view, pictures.at(current));

    // Words are what lies between single blanks: two blanks in a row hold an
    // empty word, and line breaks do not divide. A picture beyond the last
    // word highlights nothing.
    QStringList words = text.split(QLatin1Char(' '));
    // Each word is escaped on its own before the highlight wraps it, so the tags stay markup while
    // the text's own < and & show as written. For "Hej med dig" with current 1, this gives "Hej
    // <font color='blue'><b>med</b></font> dig".
    for (int i = 0; i < words.size(); ++i) {
        words[i] = words.at(i).toHtmlEscaped();
        if (i == current)
            words[i] = QStringLiteral("<font color='blue'><b>") + words.at(i) +
                       QStringLiteral("</b></font>");
    }
    // Joining on the same single blank restores the text's spacing, including any doubled blanks.
    textLabel->setText(QStringLiteral("<font size='+2'>") + words.join(QLatin1Char(' ')) +
                       QStringLiteral("</font>"));
    // The window is refitted after both the picture and the text have changed.
    TonePicture::fitWindow(this, view);
}
