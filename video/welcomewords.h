#ifndef KAVELU_WELCOMEWORDS_H
#define KAVELU_WELCOMEWORDS_H

#include "copyhold.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TaskChooser;
class VideoPane;

// The dictation of the welcome video: the video with its player controls on
// the left, and on the right the spoken text asked for word by word, each
// typed word judged three ways.
class WelcomeWords : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeWords(TaskChooser *chooser);
    ~WelcomeWords() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The words of a welcome text: split at every run of white space,
    // punctuation kept with its word.
    static QStringList wordsOf(const QString &text);

public slots:
    void show();
    void showNext();
    void checkInput();
    void yieldWord();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TaskChooser *chooser;
    QStringList words;
    // Starts with every bit set, so that the first step gives word 0.
    quint32 current;
    VideoPane *mediaPlayer;
    QString tempFile;
    CopyHold tempHold;
    QLabel *wordsSoFar;
    QLabel *promptLabel;
    QLineEdit *answerEdit;
    QLabel *feedbackLabel;
    QPushButton *giveUpButton;
};

#endif
