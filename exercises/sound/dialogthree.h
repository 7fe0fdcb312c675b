#ifndef KAVELU_DIALOGTHREE_H
#define KAVELU_DIALOGTHREE_H

#include "dialogdata.h"

#include <QWidget>

class QLabel;
class TaskChooser;

namespace Phonon
{
class AudioOutput;
class MediaObject;
} // namespace Phonon

// "Minidialog 1.3: Stil spørgsmål": the student asks Joralie's question from
// its translation, with Sanu's Greenlandic answer as help; the Greenlandic
// question waits in the tool tip. Nothing plays by itself.
class DialogThree : public QWidget
{
    Q_OBJECT

public:
    explicit DialogThree(TaskChooser *chooser);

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
