#ifndef KAVELU_PROGRESSHOOK_H
#define KAVELU_PROGRESSHOOK_H

#include <QApplication>
#include <QObject>
#include <QProgressDialog>

#include <functional>

// Runs work once, as soon as a progress dialog appears: for a video copy,
// once the copy has opened its video and taken its size, before the first
// block.
class ProgressHook : public QObject
{
public:
    explicit ProgressHook(std::function<void()> work) : work(std::move(work))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *) override
    {
        if (work && qobject_cast<QProgressDialog *>(watched)) {
            const std::function<void()> once = std::move(work);
            work = nullptr;
            once();
        }
        return false;
    }

private:
    std::function<void()> work;
};

#endif
