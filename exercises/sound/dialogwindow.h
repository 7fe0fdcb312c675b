#ifndef KAVELU_DIALOGWINDOW_H
#define KAVELU_DIALOGWINDOW_H

#include <QString>

class QLabel;
class QWidget;

namespace Phonon
{
class AudioOutput;
class MediaObject;
} // namespace Phonon

// What the three mini-dialogue windows share: their layout and the way a
// line of a dialogue is shown. Each window keeps its own class, texts and
// slots.
namespace DialogWindow
{

// The window's own texts, translated in its own context.
struct Texts {
    QString instruction;
    QString questionButton;
    QString answerButton;
    QString nextButton;
};

// One line of the dialogue: its label and its recording.
struct Line {
    QLabel *&label;
    Phonon::MediaObject *&media;
    Phonon::AudioOutput *&audio;
};

// Fills window top to bottom: the instruction, the question with its
// button, the answer with its button, and the button to the next dialogue.
// The buttons call the window's slots playAgainQ(), playAgainA() and
// showNext().
void build(QWidget *window, const Texts &texts, const Line &question, const Line &answer);

// A line of the dialogue as a heading, shown exactly as written.
QString heading(const QString &text);

} // namespace DialogWindow

#endif
