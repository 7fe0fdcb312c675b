#ifndef KAVELU_HYPHENONE_H
#define KAVELU_HYPHENONE_H

#include <QString>
#include <QVector>
#include <QWidget>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QLabel;
class QLineEdit;
class QPushButton;
class ScalingGraphicsView;
class TaskChooser;

// "Stavelsesdeling af bynavne": a town name in tone notation, and the name
// without hyphens in an answer line where only hyphens can change. The
// picture's file name is the answer.
class HyphenOne : public QWidget
{
    Q_OBJECT

public:
    explicit HyphenOne(TaskChooser *chooser);

public slots:
    void nextWord();
    void preventLoss(QString current);
    void checkInput();
    void yieldHyphen();

private:
    TaskChooser *chooser;
    QString word;
    QString hyphenated;
    QString lastValid;
    QLineEdit *answerEdit;
    QPushButton *giveUpButton;
    QLabel *feedbackLabel;
    QVector<QString> pictures;
    int current;
    QLabel *spacerLabel;
    QGraphicsScene *scene;
    ScalingGraphicsView *view;
    QGraphicsPixmapItem *pictureItem;
};

#endif
