#ifndef KAVELU_STRUCTURETWO_H
#define KAVELU_STRUCTURETWO_H

#include "structuredata.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TaskChooser;

// "Dan nye ord": a town name with a task; the student writes the word
// formed from it. No sound.
class StructureTwo : public QWidget
{
    Q_OBJECT

public:
    StructureTwo(const QString &folder, const QString &title, TaskChooser *chooser);

public slots:
    void showNext();
    void checkInput();
    void yieldWord();

private:
    TaskChooser *chooser;
    StructureData data;
    int current;
    QLabel *taskLabel;
    QLabel *feedbackLabel;
    QLineEdit *answerEdit;
    QPushButton *checkButton;
    QPushButton *giveUpButton;
};

#endif
