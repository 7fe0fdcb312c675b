#ifndef KAVELU_LISTENREPEATPLAYER_H
#define KAVELU_LISTENREPEATPLAYER_H

#include "copyhold.h"

#include <QDir>
#include <QString>
#include <QWidget>

class TaskChooser;
class VideoPane;

// "Lyt, forstå, gentag": the speaker Vimo's video, then by itself the
// presenter Sanuvek's, and a button to see each of them again.
class ListenRepeatPlayer : public QWidget
{
    Q_OBJECT

public:
    explicit ListenRepeatPlayer(TaskChooser *chooser);
    ~ListenRepeatPlayer() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void show();
    void playStateChange(int state);
    void playVimoAgain();
    void playSanuAgain();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TaskChooser *chooser;
    QDir dataDir;
    VideoPane *mediaPlayer;
    QString speakerFile;
    CopyHold speakerHold;
    QString presenterFile;
    CopyHold presenterHold;
    // The copy loaded last by the constructor or playSanuAgain(): until the
    // presenter's video has been loaded, the speaker's end leads on to it.
    QString currentFile;
};

#endif
