#ifndef KAVELU_DIALOGONE_H
#define KAVELU_DIALOGONE_H

#include "dialogdata.h"

#include <QWidget>

class QLabel;
class TaskChooser;

namespace Phonon
{
class AudioOutput;
class MediaObject;
} // namespace Phonon

// "Minidialog 1.1: Gentag": the student repeats Joralie's question and
// Sanu's answer; both show in Greenlandic, their translations in the tool
// tips. The question plays as each dialogue is shown.
class DialogOne : public QWidget
{
    Q_OBJECT

public:
    explicit DialogOne(TaskChooser *chooser);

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
