#ifndef KAVELU_DRILLPROBE_H
#define KAVELU_DRILLPROBE_H

#include "drill.h"

#include <QApplication>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Phonon
{
class MediaObject;
}

// Looks at the drill windows as a student would: which are open, their
// buttons, their verdict and the recording they play.
namespace DrillProbe
{

// The visible top-level windows of type W.
template <typename W> QList<W *> openWindows()
{
    QList<W *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<W *>(widget))
            if (window->isVisible())
                windows.append(window);
    return windows;
}

// The one visible window of type W, or null when there is none or several.
template <typename W> W *openWindow()
{
    const QList<W *> windows = openWindows<W>();
    return windows.size() == 1 ? windows.first() : nullptr;
}

// What the student reads in the window, top to bottom: its title, then the
// text of every visible label and button.
QStringList visibleTexts(QWidget *window);

// The window's button with this text, or null.
QPushButton *button(QWidget *window, const QString &text);

// The label that shows the window's verdicts.
QLabel *verdictLabel(QWidget *window);

// The window's media object, and the local file it plays (for a video
// window, the path of the file that its held descriptor leads to).
Phonon::MediaObject *media(QWidget *window);
QString soundFile(QWidget *window);

// Presses "Gå til næste ord" until the recording with this file name plays;
// false when it does not come within twenty steps.
bool stepTo(QWidget *window, const QString &fileName);

// Closes every top-level window and frees those that free themselves.
void closeAll();

// Closes a modal box that nobody answers within a few seconds and keeps its
// title, so that a box a test did not expect fails the test instead of
// hanging it.
class ModalGuard : public QObject
{
    Q_OBJECT

public:
    ModalGuard();

    QStringList unexpected;

private slots:
    void poll();

private:
    QTimer timer;
    QWidget *seen = nullptr;
    int ticks = 0;
};

// Receives the files that the program hands to the desktop's default
// program, so that a test sees them and nothing is started.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher();
    ~UrlCatcher() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url);
};

} // namespace DrillProbe

namespace Drill
{

// The verdict's name ("NearlyRight") where a comparison of verdicts fails;
// QtTest finds it in the verdict's own namespace.
char *toString(Verdict verdict);

} // namespace Drill

#endif
