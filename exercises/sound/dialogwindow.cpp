/*
 * Builds the layout that the three mini-dialogue windows share and formats their lines as
 * headings. build() stacks the instruction, two label-and-button pairs and a next button, then
 * wires the buttons by name to the window's slots. addLine() creates each pair and writes the new
 * objects into the caller's pointers.
 */
#include "dialogwindow.h"

#include "drill.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <phonon/MediaObject>

namespace DialogWindow
{

namespace
{

// line's members are references to the window's own pointers, so the assignments here fill the
// window's fields even though line is const.
QPushButton *addLine(QWidget *window, QVBoxLayout *layout, const Line &line, const QString &name,
                     const QString &buttonText)
{
    Drill::createSoundPair(window, line.media, line.audio);
    // With name "question" the objects are called "questionMedia" and "questionLabel".
    line.media->setObjectName(name + QStringLiteral("Media"));
    line.label = new QLabel;
    line.label->setObjectName(name + QStringLiteral("Label"));
    // Rich text is forced because heading() returns HTML markup.
    line.label->setTextFormat(Qt::RichText);
    layout->addWidget(line.label);
    auto *button = new QPushButton(buttonText);
    layout->addWidget(button);
    return button;
}

} // namespace

void build(QWidget *window, const Texts &texts, const Line &question, const Line &answer)
{
    auto *layout = new QVBoxLayout;
    auto *instruction = new QLabel(texts.instruction);
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(15);

    QPushButton *questionButton =
        addLine(window, layout, question, QStringLiteral("question"), texts.questionButton);
    QPushButton *answerButton =
        addLine(window, layout, answer, QStringLiteral("answer"), texts.answerButton);
    layout->addSpacing(15);

    auto *nextButton = new QPushButton(texts.nextButton);
    layout->addWidget(nextButton);

    // These string-based connections are resolved only at run time: a window without slots of
    // these names gets no connection, and Qt only prints a warning.
    QObject::connect(questionButton, SIGNAL(clicked()), window, SLOT(playAgainQ()));
    QObject::connect(answerButton, SIGNAL(clicked()), window, SLOT(playAgainA()));
    QObject::connect(nextButton, SIGNAL(clicked()), window, SLOT(showNext()));

    // setLayout() makes window the parent of every widget added above.
    window->setLayout(layout);
    window->setMinimumWidth(250);
}

QString heading(const QString &text)
{
    // Escaping keeps the text literal: "a < b" becomes "<h2>a &lt; b</h2>".
    return QStringLiteral("<h2>") + text.toHtmlEscaped() + QStringLiteral("</h2>");
}

} // namespace DialogWindow
