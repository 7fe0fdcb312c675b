#ifndef KAVELU_STRUCTURETHREE_H
#define KAVELU_STRUCTURETHREE_H

#include "structuredata.h"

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

// "Lyt, forstå, dan ord": hear a town name and write the word formed from
// it; once it is right, the formed word can be heard.
class StructureThree : public QWidget
{
    Q_OBJECT

public:
    StructureThree(const QString &folder, const QString &title, TaskChooser *chooser);

public slots:
    // Makes the window visible and plays the first town name.
    void show();
    void showNext();
    void playAgain();
    void playCorrectAgain();
    void checkInput();
    void yieldWord();

private:
    TaskChooser *chooser;
    StructureData data;
    int current;
    Phonon::MediaObject *media;
    Phonon::AudioOutput *audio;
    Phonon::MediaObject *correctMedia;
    Phonon::AudioOutput *correctAudio;
    QLabel *feedbackLabel;
    QLineEdit *answerEdit;
    QPushButton *hearCorrectButton;
    QPushButton *checkButton;
    QPushButton *giveUpButton;
};

#endif
