#ifndef KAVELU_TONEPICTURE_H
#define KAVELU_TONEPICTURE_H

#include <QString>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QObject;
class QWidget;
class ScalingGraphicsView;

// The picture of a word in the course's tone notation, as the welcome text
// and the town names show it: on white, scaled to fit, at half its size,
// or smaller where the window would not fit the screen.
namespace TonePicture
{

// The scene (owned by `owner`), its picture item and the view that shows
// the whole scene. The item is empty until the window shows its first word,
// so that the first picture is decoded once.
ScalingGraphicsView *createView(QObject *owner, QGraphicsScene *&scene,
                                QGraphicsPixmapItem *&pictureItem);

// Loads the picture into the item and fixes the view at half the picture's
// size. A file that is no picture, or too large a one to decode, leaves the
// view empty, 0 by 0 pixels.
void show(QGraphicsScene *scene, QGraphicsPixmapItem *pictureItem, ScalingGraphicsView *view,
          const QString &path);

// Sizes `window` to its contents, as adjustSize() does, once the view is
// made smaller where needed for the whole window to fit the screen's free
// area: the picture keeps its proportions, and is never made smaller than
// a quarter of the screen's width and height allow. Called wherever the
// window's contents change size.
void fitWindow(QWidget *window, ScalingGraphicsView *view);

} // namespace TonePicture

#endif
