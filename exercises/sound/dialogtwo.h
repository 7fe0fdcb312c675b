#ifndef KAVELU_DIALOGTWO_H
#define KAVELU_DIALOGTWO_H

#include "dialogdata.h"

#include <QWidget>

class QLabel;
class TaskChooser;

namespace Phonon
{
class AudioOutput;
class MediaObject;
} // namespace Phonon

// "Minidialog 1.2: Giv respons": the student hears Joralie's question and
// answers it; the answer shows translated, its Greenlandic form waits in the
// tool tip. The question plays as each dialogue is shown.
class DialogTwo : public QWidget
{
    Q_OBJECT

public:
    explicit DialogTwo(TaskChooser *chooser);

public slots:
    void playAgainQ();
    void playAgainA();
    void showNext();

private:
    TaskChooser *chooser;
    DialogData data;
    int current;
    QLabel *questionLabel;
    Phonon::MediaObject *questionMedia;
    Phonon::AudioOutput *questionAudio;
    QLabel *answerLabel;
    Phonon::MediaObject *answerMedia;
    Phonon::AudioOutput *answerAudio;
};

#endif
