#include "tonepicture.h"

#include "lessonfile.h"
#include "scalinggraphicsview.h"

#include <QApplication>
#include <QColor>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

namespace TonePicture
{

namespace
{

QSize halfOf(const QSizeF &size)
{
    return QSize(int(size.width() * 0.5), int(size.height() * 0.5));
}

// The window manager's frame around a window. One that is not shown yet has
// none, so the frame of a window that is shown stands in for it, or, when
// none is, a title bar and borders as the style draws them.
QSize frameOf(const QWidget *window)
{
    const QWidget *framed = window->isVisible() ? window : nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (int i = 0; !framed && i < windows.size(); ++i) {
        if (windows.at(i)->isVisible() && windows.at(i)->windowType() == Qt::Window)
            framed = windows.at(i);
    }
    if (framed)
        return framed->frameGeometry().size() - framed->geometry().size();
    const int border = 2 * window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return QSize(border, border + window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
}

} // namespace

ScalingGraphicsView *createView(QObject *owner, QGraphicsScene *&scene,
                                QGraphicsPixmapItem *&pictureItem)
{
    scene = new QGraphicsScene(owner);
    scene->setBackgroundBrush(QColor(255, 255, 255, 255));
    pictureItem = scene->addPixmap(QPixmap());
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

    const QSize half = halfOf(picture.size());
    view->setMinimumWidth(half.width());
    view->setMaximumWidth(half.width());
    view->setMinimumHeight(half.height());
    view->setMaximumHeight(half.height());
}

void fitWindow(QWidget *window, ScalingGraphicsView *view)
{
    const QSize half = halfOf(view->sceneRect().size());
    QLayout *layout = window->layout();
    QScreen *screen = window->screen();
    if (!layout || !screen || half.isEmpty()) {
        window->adjustSize();
        return;
    }

    // What the window needs besides the picture: the height of everything
    // else at the window's narrowest, and its margins beside the picture.
    view->setFixedSize(0, 0);
    QSize around = layout->totalSizeHint();
    if (layout->hasHeightForWidth())
        around.setHeight(layout->totalHeightForWidth(around.width()));
    const QMargins margins = layout->contentsMargins() + window->contentsMargins();
    const QSize free = screen->availableGeometry().size() - frameOf(window);
    const int width = qMax(free.width() - margins.left() - margins.right(), free.width() / 4);
    const int height = qMax(free.height() - around.height(), free.height() / 4);

    QSize size = half;
    if (half.width() > width || half.height() > height) {
        const qreal scale = qMin(qreal(width) / half.width(), qreal(height) / half.height());
        size = QSize(qMax(1, int(half.width() * scale)), qMax(1, int(half.height() * scale)));
    }
    view->setFixedSize(size);
    window->adjustSize();
}

} // namespace TonePicture
