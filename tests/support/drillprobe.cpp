#include "drillprobe.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

#include <phonon/MediaObject>

namespace DrillProbe
{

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
    return object ? object->currentSource().url().toLocalFile() : QString();
}

void closeAll()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            widget->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

UrlCatcher::UrlCatcher()
{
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
