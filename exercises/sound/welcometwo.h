#ifndef KAVELU_WELCOMETWO_H
#define KAVELU_WELCOMETWO_H

#include <QString>
#include <QStringList>
#include <QWidget>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QLabel;
class ScalingGraphicsView;
class TaskChooser;

// "Skærmtekstsøvelse 1.2: Udtale": the student reads the welcome text aloud
// word by word; the word in hand is highlighted and its picture shows it in
// tone notation. The words and pictures keep the order of the text.
class WelcomeTwo : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeTwo(TaskChooser *chooser);

public slots:
    void nextWord();

private:
    TaskChooser *chooser;
    QString text;
    QStringList pictures;
    int current;
    QLabel *textLabel;
    QGraphicsScene *scene;
    ScalingGraphicsView *view;
    QGraphicsPixmapItem *pictureItem;
};

#endif
