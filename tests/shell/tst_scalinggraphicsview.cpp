/*
 * Checks that ScalingGraphicsView scales its scene so a 200 x 100 picture fits the viewport whole.
 * Both axes use the same scale, and the picture fills the limiting direction while sitting centred
 * in the other. A later resize to the transposed size must fit it again. A 6-pixel slack is
 * allowed in the comparisons.
 */
#include "scalinggraphicsview.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPixmap>
#include <QtTest>

class TestScalingGraphicsView : public QObject
{
    Q_OBJECT

private slots:
    void fitsWholePicture_data();
    void fitsWholePicture();
};

void TestScalingGraphicsView::fitsWholePicture_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<bool>("fillsHeight");
    // The picture is 200 x 100.
    QTest::newRow("wider than the picture") << QSize(600, 200) << true;
    // The 600 x 200 view is 3:1 against the picture's 2:1, so height limits: scale 2 gives 400 x
    // 200 with left edge (600 - 400) / 2 = 100. The 300 x 400 view limits by width: scale 1.5
    // gives 300 x 150 with top edge (400 - 150) / 2 = 125.
    QTest::newRow("narrower than the picture") << QSize(300, 400) << false;
}

void TestScalingGraphicsView::fitsWholePicture()
{
    QFETCH(QSize, view);
    QFETCH(bool, fillsHeight);

    QGraphicsScene scene;
    QPixmap picture(200, 100);
    picture.fill(Qt::red);
    scene.addPixmap(picture);
    ScalingGraphicsView gv(&scene);
    // With no frame and scroll bars always off, the viewport takes the whole widget, so the
    // expected figures follow from the view size alone.
    gv.setFrameShape(QFrame::NoFrame);
    gv.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gv.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gv.resize(view);
    gv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gv));

    // Where the scene's corners land in the viewport: the picture is whole,
    // undistorted and centred along the free direction.
    const QRect shown = gv.mapFromScene(scene.sceneRect()).boundingRect();
    const QSize port = gv.viewport()->size();
    const double scaleX = gv.transform().m11(), scaleY = gv.transform().m22();
    // Equal m11 and m22 mean the picture is not stretched more along one axis than the other.
    QCOMPARE(scaleX, scaleY);
    if (fillsHeight) {
        QVERIFY(qAbs(shown.height() - port.height()) <= 6);
        QVERIFY(qAbs(shown.left() - (port.width() - shown.width()) / 2) <= 6);
    } else {
        QVERIFY(qAbs(shown.width() - port.width()) <= 6);
        QVERIFY(qAbs(shown.top() - (port.height() - shown.height()) / 2) <= 6);
    }
    // The picture must neither start before the viewport's top-left nor run past its bottom-right,
    // within one pixel.
    QVERIFY(shown.left() >= -1 && shown.top() >= -1);
    QVERIFY(shown.right() <= port.width() + 1 && shown.bottom() <= port.height() + 1);

    // A later resize fits anew.
    gv.resize(view.transposed());
    // The short wait lets the resize event reach the view before its transform is read again.
    QTest::qWait(20);
    const QRect again = gv.mapFromScene(scene.sceneRect()).boundingRect();
    QVERIFY(again.width() <= gv.viewport()->width() + 1);
    QVERIFY(again.height() <= gv.viewport()->height() + 1);
    // After the transposed resize, either the width or the height fills the viewport again,
    // whichever now limits.
    QVERIFY(qAbs(again.width() - gv.viewport()->width()) <= 6 ||
            qAbs(again.height() - gv.viewport()->height()) <= 6);
}

QTEST_MAIN(TestScalingGraphicsView)
#include "tst_scalinggraphicsview.moc"
