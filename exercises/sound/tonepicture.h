#ifndef KAVELU_TONEPICTURE_H
#define KAVELU_TONEPICTURE_H

#include <QString>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QObject;
class ScalingGraphicsView;

// The picture of a word in the course's tone notation, as the welcome text
// and the town names show it: on white, scaled to fit, at half its size.
namespace TonePicture
{

// The scene (owned by `owner`), its picture item holding `firstPicture`,
// and the view that shows the whole scene.
ScalingGraphicsView *createView(QObject *owner, QGraphicsScene *&scene,
                                QGraphicsPixmapItem *&pictureItem, const QString &firstPicture);

// Loads the picture into the item and fixes the view at half the picture's
// size. A file that is no picture, or too large a one to decode, leaves the
// view empty, 0 by 0 pixels.
void show(QGraphicsScene *scene, QGraphicsPixmapItem *pictureItem, ScalingGraphicsView *view,
          const QString &path);

} // namespace TonePicture

#endif
