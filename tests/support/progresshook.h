#ifndef KAVELU_PROGRESSHOOK_H
#define KAVELU_PROGRESSHOOK_H

#include <QApplication>
#include <QChildEvent>
#include <QObject>
#include <QWidget>

#include <functional>

// Runs work once, as soon as a dialog is made as the child of a window: for
// a video copy, its progress dialog, made once the copy has opened its video
// and taken its size, before the first block. A short copy never shows that
// dialog, so its showing cannot be waited for; but Qt sends ChildAdded to
// the parent while the child is being made, and by then the child is a
// QWidget that knows it is a window of its own.
class ProgressHook : public QObject
{
public:
    explicit ProgressHook(std::function<void()> work) : work(std::move(work))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (work && event->type() == QEvent::ChildAdded && watched->isWidgetType()) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType() && static_cast<QWidget *>(child)->isWindow()) {
                const std::function<void()> once = std::move(work);
                work = nullptr;
                once();
            }
        }
        return false;
    }

private:
    std::function<void()> work;
};

#endif
