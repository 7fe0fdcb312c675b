// Loaded into the real kavelu program by LD_PRELOAD in the start-up tests:
// answers its boxes from KAVELU_ANSWERS (separated by "|"), writes every box,
// every window and every address handed to the desktop to the file
// KAVELU_ANSWER_LOG, each line ending in the milliseconds since start, and
// closes the main menu when KAVELU_CLOSE_MENU is set, once every answer has
// been given and no box is open, KAVELU_CLOSE_DELAY milliseconds (300 unless
// set) after that moment.
#include "boxanswerer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace
{

class Watcher : public QObject
{
    Q_OBJECT

public:
    explicit Watcher(QObject *parent) : QObject(parent)
    {
        clock.start();
        const QString answers = qEnvironmentVariable("KAVELU_ANSWERS");
        if (!answers.isEmpty())
            for (const QString &a : answers.split(QLatin1Char('|')))
                boxes.then(a == QLatin1String("<cancel>") ? QString() : a);
        log.setFileName(qEnvironmentVariable("KAVELU_ANSWER_LOG"));
        log.open(QIODevice::WriteOnly | QIODevice::Append);
        bool delayOk = false;
        closeDelay = qEnvironmentVariableIntValue("KAVELU_CLOSE_DELAY", &delayOk);
        if (!delayOk)
            closeDelay = 300;
        // Written at once: a box may be the program's last act before it exits.
        boxes.onSeen = [this](const BoxAnswerer::Seen &s) {
            write({s.kind, s.title, s.text, s.buttons.join(QLatin1Char('|'))});
        };
        // Nothing is started: the address is only written down.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        connect(&scan, &QTimer::timeout, this, &Watcher::look);
        scan.start(25);
    }

public slots:
    void openUrl(const QUrl &url) { write({QStringLiteral("url"), url.toString()}); }

private:
    void write(QStringList fields)
    {
        fields.append(QString::number(clock.elapsed()));
        QStringList escaped;
        for (QString f : fields)
            escaped.append(f.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                               .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                               .replace(QLatin1Char('\t'), QLatin1String("\\t")));
        log.write(escaped.join(QLatin1Char('\t')).toUtf8() + '\n');
        log.flush();
    }

    // The toolkit's own dialogs are seen as boxes, or not at all.
    static bool toolkitDialog(QWidget *w)
    {
        return qobject_cast<QMessageBox *>(w) || qobject_cast<QFileDialog *>(w) ||
               qobject_cast<QProgressDialog *>(w);
    }

    void look()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || toolkitDialog(w) || windows.contains(w))
                continue;
            windows.append(w);
            write({QStringLiteral("window"), QString::fromLatin1(w->metaObject()->className()),
                   w->windowTitle()});
        }
        if (closing || !qEnvironmentVariableIsSet("KAVELU_CLOSE_MENU") || boxes.pending() != 0 ||
            QApplication::activeModalWidget())
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->inherits("TaskChooser")) {
                closing = true;
                QTimer::singleShot(closeDelay, w, &QWidget::close);
            }
        }
    }

    BoxAnswerer boxes;
    QTimer scan;
    QFile log;
    QElapsedTimer clock;
    QList<QWidget *> windows;
    int closeDelay = 300;
    bool closing = false;
};

void startWatcher()
{
    // Started from the event loop, once the application object is whole.
    QTimer::singleShot(0, [] { new Watcher(qApp); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startWatcher)

#include "answerpreload.moc"
