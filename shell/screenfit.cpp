#include "screenfit.h"

#include <QEvent>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>

namespace
{

bool exceeds(const QSize &size, const QSize &room)
{
    return size.width() > room.width() || size.height() > room.height();
}

} // namespace

void ScreenFit::keep(QWidget *window)
{
    window->installEventFilter(new ScreenFit(window));
}

ScreenFit::ScreenFit(QWidget *window) : QObject(window), window(window)
{
    // A minimum or a hint that the window sets itself differs from its
    // layout's; the others come from the content. The layout first catches
    // up with the content, as it would at the latest when the window shows.
    QLayout *layout = window->layout();
    if (layout)
        layout->activate();
    const QSize fromLayout = layout ? layout->totalMinimumSize() : QSize(0, 0);
    const QSize minimum = window->minimumSize();
    ownMinimum = QSize(minimum.width() != fromLayout.width() ? minimum.width() : 0,
                       minimum.height() != fromLayout.height() ? minimum.height() : 0);
    if (layout && (window->sizeHint() != layout->totalSizeHint() ||
                   window->minimumSizeHint() != layout->totalMinimumSize()))
        ownSize = window->sizeHint().expandedTo(window->minimumSizeHint());
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::Resize:
        case QEvent::Move:
            fit();
            break;
        default:
            break;
        }
    }
    return false;
}

bool ScreenFit::widgetLargerThan(const QSize &room) const
{
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isWindow() || !widget->isVisibleTo(window))
            continue;
        const QSize asked = widget->minimumSize()
                                .expandedTo(widget->minimumSizeHint())
                                .expandedTo(widget->sizeHint());
        if (exceeds(asked, room))
            return true;
    }
    return false;
}

void ScreenFit::fit()
{
    // Resizing the window sends the events that bring us here again.
    if (fitting)
        return;
    const QScopedValueRollback<bool> busy(fitting, true);
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame is known once the window is on the screen.
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room = (available.size() - frame).expandedTo(QSize(0, 0));
    const QSize bound = room.expandedTo(ownMinimum).expandedTo(ownSize);

    QLayout *layout = window->layout();
    QSize natural = layout ? layout->totalMinimumSize() : window->minimumSizeHint();
    natural = QSize(ownMinimum.width() ? ownMinimum.width() : natural.width(),
                    ownMinimum.height() ? ownMinimum.height() : natural.height())
                  .expandedTo(QSize(0, 0));

    if (!holding) {
        if (!exceeds(window->size(), bound) && !exceeds(window->minimumSize(), bound))
            return;
        if (!widgetLargerThan(available.size()))
            return;
        holding = true;
    } else if (!exceeds(natural, bound) && !widgetLargerThan(available.size())) {
        // The content fits again: the layout sets the minimum once more.
        holding = false;
        window->setMinimumSize(ownMinimum);
        if (layout) {
            layout->invalidate();
            layout->activate();
        }
        return;
    }

    const QSize minimum = natural.boundedTo(bound);
    if (window->minimumSize() != minimum)
        window->setMinimumSize(minimum);
    if (exceeds(window->size(), bound))
        window->resize(window->size().boundedTo(bound));

    // A window that grew where it stood may reach past the screen's edge.
    if (window->isVisible()) {
        const QRect outer = window->frameGeometry();
        if (!available.contains(outer)) {
            const int x =
                qMax(available.left(), qMin(outer.left(), available.right() + 1 - outer.width()));
            const int y =
                qMax(available.top(), qMin(outer.top(), available.bottom() + 1 - outer.height()));
            window->move(x, y);
        }
    }
}
