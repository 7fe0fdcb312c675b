#ifndef KAVELU_WELCOMEONE_H
#define KAVELU_WELCOMEONE_H

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;
class TaskChooser;

// "Skærmtekstsøvelse 1.1: Stavelsesdeling": the student divides the welcome
// text into syllables by typing hyphens into it; only hyphens can change.
class WelcomeOne : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeOne(TaskChooser *chooser);

public slots:
    void preventLoss();
    void checkInput();
    void yieldHyphen();

private:
    TaskChooser *chooser;
    QString unhyphenated;
    QString hyphenated;
    QString lastValid;
    QTextEdit *textEdit;
    QPushButton *giveUpButton;
    QLabel *feedbackLabel;
};

#endif
