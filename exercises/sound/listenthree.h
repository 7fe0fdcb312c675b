#ifndef KAVELU_LISTENTHREE_H
#define KAVELU_LISTENTHREE_H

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

// "Lydøvelse 1.3: tt eller ts eller t": hear a word and answer whether it
// has tt, ts or only t.
class ListenThree : public QWidget
{
    Q_OBJECT

public:
    explicit ListenThree(TaskChooser *chooser);

public slots:
    void showNext();
    void playAgain();
    void checkTT();
    void checkTS();
    void checkT();

private:
    void judge(bool right);
    QString word() const;

    TaskChooser *chooser;
    QVector<QString> sounds;
    int current;
    Phonon::MediaObject *media;
    Phonon::AudioOutput *audio;
    QLabel *feedbackLabel;
    QPushButton *ttButton;
    QPushButton *tsButton;
    QPushButton *onlyTButton;
};

#endif
