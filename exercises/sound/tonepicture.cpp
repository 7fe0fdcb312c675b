#include "tonepicture.h"

#include "lessonfile.h"
#include "scalinggraphicsview.h"

#include <QColor>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>

namespace TonePicture
{

ScalingGraphicsView *createView(QObject *owner, QGraphicsScene *&scene,
                                QGraphicsPixmapItem *&pictureItem, const QString &firstPicture)
{
    scene = new QGraphicsScene(owner);
    scene->setBackgroundBrush(QColor(255, 255, 255, 255));
    pictureItem = scene->addPixmap(LessonFile::readPixmap(firstPicture));
    pictureItem->setTransformationMode(Qt::SmoothTransformation);

    auto *view = new ScalingGraphicsView(scene);
    view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setContentsMargins(0, 0, 0, 0);
    return view;
}

void show(QGraphicsScene *scene, QGraphicsPixmapItem *pictureItem, ScalingGraphicsView *view,
          const QString &path)
{
    const QPixmap picture = LessonFile::readPixmap(path);
    pictureItem->setPixmap(picture);
    pictureItem->update();
    scene->setSceneRect(scene->itemsBoundingRect());

    const int width = int(picture.width() * 0.5);
    const int height = int(picture.height() * 0.5);
    view->setMinimumWidth(width);
    view->setMaximumWidth(width);
    view->setMinimumHeight(height);
    view->setMaximumHeight(height);
}

} // namespace TonePicture
