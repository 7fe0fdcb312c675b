#ifndef KAVELU_SCREENFIT_H
#define KAVELU_SCREENFIT_H

#include <QObject>
#include <QSize>

class QEvent;
class QWidget;

// Keeps a window on the screen when a lesson file would make it larger: a
// long word or line in a label, a table of lesson markup, a huge picture.
// A window whose widgets each fit the screen's available area is left
// exactly as it is, however large the window. Once one of its widgets alone
// is larger than that area, the window's minimum size and size are held
// within it (or within the sizes the window sets for itself, where those
// are larger): what does not fit is cut off inside the window, and its
// buttons stay on the screen. When its content fits again, the window takes
// the size it asks for as it did before.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    // Watches `window` (a top-level widget) for as long as it lives.
    static void keep(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScreenFit(QWidget *window);

    void fit();
    bool widgetLargerThan(const QSize &room) const;

    QWidget *window;
    // The minimum size the window sets itself, 0 in a direction it leaves
    // to its layout, and the least size it asks for through its own hints.
    QSize ownMinimum;
    QSize ownSize;
    bool holding = false;
    bool fitting = false;
};

#endif
