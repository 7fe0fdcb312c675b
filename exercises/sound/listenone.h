#ifndef KAVELU_LISTENONE_H
#define KAVELU_LISTENONE_H

#include <QPair>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class TaskChooser;

namespace Phonon
{
class AudioOutput;
class MediaObject;
} // namespace Phonon

// "Lydøvelse 1.1: En eller to konsonanter": hear a word and answer whether
// it has the consonant of its line doubled.
class ListenOne : public QWidget
{
    Q_OBJECT

public:
    explicit ListenOne(TaskChooser *chooser);

public slots:
    void showNext();
    void playAgain();
    void oneConsonant();
    void twoConsonants();

private:
    void judge(bool doubled);

    TaskChooser *chooser;
    // path of the word's recording, and the letters asked about
    QVector<QPair<QString, QString>> items;
    int current;
    Phonon::MediaObject *media;
    Phonon::AudioOutput *audio;
    QLabel *feedbackLabel;
    QPushButton *noButton;
    QPushButton *yesButton;
};

#endif
