#ifndef KAVELU_LECTUREPLAYER_H
#define KAVELU_LECTUREPLAYER_H

#include "copyhold.h"

#include <QString>
#include <QWidget>

#include <map>

class QGraphicsPixmapItem;
class QGraphicsScene;
class ScalingGraphicsView;
class TaskChooser;
class VideoPane;

// A video lecture: the video on the left, on the right the slide that
// belongs to the play position. A slide is a picture in the lecture's folder
// named after the second at which it begins ("0.png", "30.png"...).
class LecturePlayer : public QWidget
{
    Q_OBJECT

public:
    LecturePlayer(TaskChooser *chooser, const QString &folder, const QString &title);
    ~LecturePlayer() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The slide key of a picture's file name: its base name as a plain
    // decimal number, or 0 for any other name.
    static quint32 slideKey(const QString &fileName);

public slots:
    void show();
    void tick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TaskChooser *chooser;
    std::map<quint32, QString> slides;
    QString currentSlide;
    QGraphicsScene *scene;
    ScalingGraphicsView *view;
    QGraphicsPixmapItem *slideItem;
    VideoPane *mediaPlayer;
    QString tempFile;
    CopyHold tempHold;
};

#endif
