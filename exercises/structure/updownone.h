#ifndef KAVELU_UPDOWNONE_H
#define KAVELU_UPDOWNONE_H

#include "updowndata.h"

#include <QWidget>

class QLabel;
class QPushButton;
class TaskChooser;

// "Ordbygning: Reception": read a finished word, try to understand and say
// it; help shows how it is built, with the glosses of its morphemes.
class UpdownOne : public QWidget
{
    Q_OBJECT

public:
    explicit UpdownOne(TaskChooser *chooser);

public slots:
    void showNext();
    void showHelp();

private:
    TaskChooser *chooser;
    UpdownData data;
    int current;
    QLabel *helpLabel;
    QLabel *wordLabel;
    QPushButton *helpButton;
};

#endif
