#ifndef KAVELU_WELCOMEPLAYER_H
#define KAVELU_WELCOMEPLAYER_H

#include "copyhold.h"

#include <QString>
#include <QWidget>

class TaskChooser;
class VideoPane;

// The welcome video, the picture alone without player controls. When it has
// played to its end the window asks whether the student understood it: yes
// leads to the Greenlandic question, anything else to the first lecture.
class WelcomePlayer : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomePlayer(TaskChooser *chooser);
    ~WelcomePlayer() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void show();
    void finished(int state);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TaskChooser *chooser;
    VideoPane *mediaPlayer;
    QString tempFile;
    CopyHold tempHold;
};

#endif
