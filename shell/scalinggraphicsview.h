#ifndef KAVELU_SCALINGGRAPHICSVIEW_H
#define KAVELU_SCALINGGRAPHICSVIEW_H

#include <QGraphicsView>

// A graphics view that always shows its whole scene, as large as it fits,
// without distortion.
class ScalingGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ScalingGraphicsView(QGraphicsScene *scene, QWidget *parent = nullptr);
    ~ScalingGraphicsView() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

#endif
