#ifndef KAVELU_STRUCTUREONE_H
#define KAVELU_STRUCTUREONE_H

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

// "Strukturøvelse 1.1: Lydopfattelse": hear a town name and write it.
class StructureOne : public QWidget
{
    Q_OBJECT

public:
    StructureOne(const QString &folder, const QString &title, TaskChooser *chooser);

public slots:
    // Makes the window visible and plays the first town name.
    void show();
    void showNext();
    void playAgain();
    void checkInput();
    void yieldWord();

private:
    TaskChooser *chooser;
    StructureData data;
    int current;
    Phonon::MediaObject *media;
    Phonon::AudioOutput *audio;
    QLabel *feedbackLabel;
    QLineEdit *answerEdit;
    QPushButton *checkButton;
    QPushButton *giveUpButton;
};

#endif
