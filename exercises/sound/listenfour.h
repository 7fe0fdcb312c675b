#ifndef KAVELU_LISTENFOUR_H
#define KAVELU_LISTENFOUR_H

#include <QString>
#include <QVector>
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

// "Lydøvelse 1.4: Skriv hvad du hørte": hear a word and write it; letter
// case does not count.
class ListenFour : public QWidget
{
    Q_OBJECT

public:
    explicit ListenFour(TaskChooser *chooser);

public slots:
    void showNext();
    void playAgain();
    void checkInput();
    void yieldWord();

private:
    TaskChooser *chooser;
    QVector<QString> sounds;
    int current;
    Phonon::MediaObject *media;
    Phonon::AudioOutput *audio;
    QLabel *feedbackLabel;
    QLineEdit *answerEdit;
    QPushButton *checkButton;
    QPushButton *giveUpButton;
};

#endif
