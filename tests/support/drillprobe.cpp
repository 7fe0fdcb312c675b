/*
 * Helpers for reading drill windows through their widget tree: texts, buttons, the verdict label,
 * the media object and the file it plays. soundFile builds on media, and stepTo builds on
 * soundFile and button. ModalGuard polls the active modal widget from its construction onward.
 * UrlCatcher takes over "file" URLs from construction to destruction. toString names verdicts for
 * QtTest's failure messages.
 */
#include "drillprobe.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <phonon/MediaObject>

#include <unistd.h>

namespace DrillProbe
{

QStringList visibleTexts(QWidget *window)
{
    QStringList texts{window->windowTitle()};
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // isVisibleTo checks against the window rather than the screen, so a window that is not
        // shown still yields the texts of its visible children.
        if (!widget->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts.append(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts.append(button->text());
    }
    return texts;
}

QPushButton *button(QWidget *window, const QString &text)
{
    for (QPushButton *candidate : window->findChildren<QPushButton *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

QLabel *verdictLabel(QWidget *window)
{
    return window->findChild<QLabel *>(QStringLiteral("feedbackLabel"));
}

Phonon::MediaObject *media(QWidget *window)
{
    return window->findChild<Phonon::MediaObject *>();
}

QString soundFile(QWidget *window)
{
    Phonon::MediaObject *object = media(window);
    // With no media object the result is empty, which no file name in stepTo matches.
    const QString file = object ? object->currentSource().url().toLocalFile() : QString();
    // A video window plays the descriptor it holds: the file is where that
    // one leads now.
    if (!file.startsWith(QLatin1String("/proc/self/fd/")))
        return file;
    char target[4096];
    // readlink writes no terminating null. A length that fills the whole buffer may be cut short,
    // so that case, like a failure (-1), gives an empty text.
    const ssize_t length = ::readlink(QFile::encodeName(file).constData(), target, sizeof target);
    return length > 0 && size_t(length) < sizeof target
               ? QFile::decodeName(QByteArray(target, int(length)))
               : QString();
}

bool stepTo(QWidget *window, const QString &fileName)
{
    for (int i = 0; i < 20; ++i) {
        // The check comes before the click, so a recording already playing returns true without
        // stepping.
        if (QFileInfo(soundFile(window)).fileName() == fileName)
            return true;
        QPushButton *next = button(window, QStringLiteral("Gå til næste ord"));
        if (!next)
            return false;
        next->click();
    }
    return false;
}

void closeAll()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            widget->close();
    // Deletions posted by closing windows run now rather than at a later event loop turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ModalGuard::ModalGuard()
{
    timer.setInterval(100);
    connect(&timer, &QTimer::timeout, this, &ModalGuard::poll);
    timer.start();
}

void ModalGuard::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A new modal widget, or none, restarts the count. At 100 ms a poll, 30 unchanged polls is
    // about three seconds, and "==" fires only once per modal.
    if (modal != seen) {
        seen = modal;
        ticks = 0;
        return;
    }
    if (modal && ++ticks == 30) {
        unexpected.append(modal->windowTitle());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

UrlCatcher::UrlCatcher()
{
    // The slot is looked up by the name "open", so it must stay a slot with that name.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void UrlCatcher::open(const QUrl &url)
{
    urls.append(url);
}

} // namespace DrillProbe

namespace Drill
{

char *toString(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return qstrdup("Right");
    case Verdict::NearlyRight:
        return qstrdup("NearlyRight");
    case Verdict::Wrong:
        return qstrdup("Wrong");
    }
    // A value outside the enumerators prints its number; for example, 7 gives "7".
    return qstrdup(QByteArray::number(int(verdict)).constData());
}

} // namespace Drill
