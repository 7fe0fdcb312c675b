#ifndef KAVELU_WELCOMEQUESTION_H
#define KAVELU_WELCOMEQUESTION_H

#include <QString>
#include <QWidget>

class TaskChooser;

// The question after the welcome video, written in Greenlandic for those
// who understood the video: the word it names for leaving ends the program,
// the word for going on (or the help button) opens the first lecture.
class WelcomeQuestion : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeQuestion(TaskChooser *chooser);
    ~WelcomeQuestion() override;

public slots:
    void checkInput(const QString &text);
    void whoops();

private:
    TaskChooser *chooser;
};

#endif
