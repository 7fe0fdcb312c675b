#ifndef KAVELU_UPDOWNTHREE_H
#define KAVELU_UPDOWNTHREE_H

#include "updowndata.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TaskChooser;

// "Ordbygning: Oversættelse": the glosses of a word's morphemes; the
// student writes the word they stand for in its finished form.
class UpdownThree : public QWidget
{
    Q_OBJECT

public:
    explicit UpdownThree(TaskChooser *chooser);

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
