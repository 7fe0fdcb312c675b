#ifndef KAVELU_UPDOWNTWO_H
#define KAVELU_UPDOWNTWO_H

#include "updowndata.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TaskChooser;

// "Ordbygning: Produktion": a word cut into morphemes, with their glosses
// as tool tip; the student writes it in its finished form.
class UpdownTwo : public QWidget
{
    Q_OBJECT

public:
    explicit UpdownTwo(TaskChooser *chooser);

public slots:
    void showNext();
    void checkInput();
    void yieldWord();

private:
    // Shows the task of the current pair.
    void showTask();

    TaskChooser *chooser;
    UpdownData data;
    int current;
    QLabel *wordLabel;
    QLabel *feedbackLabel;
    QLineEdit *answerEdit;
    QPushButton *checkButton;
    QPushButton *giveUpButton;
};

#endif
