#ifndef KAVELU_LISTENTWO_H
#define KAVELU_LISTENTWO_H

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

// "Lydøvelse 1.2: r eller ikke r": hear a word and answer whether it has an r.
class ListenTwo : public QWidget
{
    Q_OBJECT

public:
    explicit ListenTwo(TaskChooser *chooser);

public slots:
    void showNext();
    void playAgain();
    void checkNoR();
    void checkYesR();

private:
    void judge(bool right);
    QString word() const;

    TaskChooser *chooser;
    QVector<QString> sounds;
    int current;
    Phonon::MediaObject *media;
    Phonon::AudioOutput *audio;
    QLabel *feedbackLabel;
    QPushButton *noButton;
    QPushButton *yesButton;
};

#endif
