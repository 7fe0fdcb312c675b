#ifndef KAVELU_PRONOUNCEONE_H
#define KAVELU_PRONOUNCEONE_H

#include "pronouncedata.h"

#include <QWidget>

class QLabel;
class TaskChooser;

namespace Phonon
{
class AudioOutput;
class MediaObject;
} // namespace Phonon

// "Udtaleøvelse 1.1: Gentag": hear a word, see it written, say it aloud.
class PronounceOne : public QWidget
{
    Q_OBJECT

public:
    explicit PronounceOne(TaskChooser *chooser);

public slots:
    void showNext();
    void playAgain();

private:
    TaskChooser *chooser;
    PronounceData data;
    int current;
    Phonon::MediaObject *media;
    Phonon::AudioOutput *audio;
    QLabel *wordLabel;
};

#endif
