/*
 * Refits the whole scene rectangle into the view, aspect ratio kept, on every resize.
 */
#include "scalinggraphicsview.h"

ScalingGraphicsView::ScalingGraphicsView(QGraphicsScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent)
{
}

ScalingGraphicsView::~ScalingGraphicsView() = default;

void ScalingGraphicsView::resizeEvent(QResizeEvent *)
{
    fitInView(sceneRect(), Qt::KeepAspectRatio);
}
