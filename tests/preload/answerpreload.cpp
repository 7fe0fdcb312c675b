// Loaded into the real kavelu program by LD_PRELOAD in the start-up tests:
// answers its boxes from KAVELU_ANSWERS (separated by "|"), writes every box
// and every window it sees to the file KAVELU_ANSWER_LOG, and closes the main
// menu once it shows when KAVELU_CLOSE_MENU is set.
#include "boxanswerer.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace
{

class Watcher : public QObject
{
public:
    explicit Watcher(QObject *parent) : QObject(parent)
    {
        const QString answers = qEnvironmentVariable("KAVELU_ANSWERS");
        if (!answers.isEmpty())
            for (const QString &a : answers.split(QLatin1Char('|')))
                boxes.then(a == QLatin1String("<cancel>") ? QString() : a);
        log.setFileName(qEnvironmentVariable("KAVELU_ANSWER_LOG"));
        log.open(QIODevice::WriteOnly | QIODevice::Append);
        // Written at once: a box may be the program's last act before it exits.
        boxes.onSeen = [this](const BoxAnswerer::Seen &s) {
            write({s.kind, s.title, s.text, s.buttons.join(QLatin1Char('|'))});
        };
        connect(&scan, &QTimer::timeout, this, &Watcher::look);
        scan.start(25);
    }

private:
    void write(const QStringList &fields)
    {
        QStringList escaped;
        for (QString f : fields)
            escaped.append(f.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                               .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                               .replace(QLatin1Char('\t'), QLatin1String("\\t")));
        log.write(escaped.join(QLatin1Char('\t')).toUtf8() + '\n');
        log.flush();
    }

    void look()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->isModal() || windows.contains(w))
                continue;
            windows.append(w);
            write({QStringLiteral("window"), QString::fromLatin1(w->metaObject()->className()),
                   w->windowTitle()});
            if (qEnvironmentVariableIsSet("KAVELU_CLOSE_MENU") && w->inherits("TaskChooser") &&
                boxes.pending() == 0)
                QTimer::singleShot(300, w, &QWidget::close);
        }
    }

    BoxAnswerer boxes;
    QTimer scan;
    QFile log;
    QList<QWidget *> windows;
};

void startWatcher()
{
    // Started from the event loop, once the application object is whole.
    QTimer::singleShot(0, [] { new Watcher(qApp); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startWatcher)
