#ifndef KAVELU_PRONOUNCETWO_H
#define KAVELU_PRONOUNCETWO_H

#include "pronouncedata.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TaskChooser;

namespace Phonon
{
class AudioOutput;
class MediaObject;
} // namespace Phonon

// "Udtaleøvelse 1.2: Diktat": hear a word and write it; letter case does
// not count.
class PronounceTwo : public QWidget
{
    Q_OBJECT

public:
    explicit PronounceTwo(TaskChooser *chooser);

public slots:
    void showNext();
    void playAgain();
    void checkInput();
    void yieldWord();

private:
    TaskChooser *chooser;
    PronounceData data;
    int current;
    Phonon::MediaObject *media;
    Phonon::AudioOutput *audio;
    QLabel *feedbackLabel;
    QLineEdit *answerEdit;
    QPushButton *checkButton;
    QPushButton *giveUpButton;
};

#endif
