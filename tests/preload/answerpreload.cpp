// Loaded into the real kavelu program by LD_PRELOAD in the start-up tests.
//
//   KAVELU_ANSWERS      the boxes' answers in the order they come, separated by "|";
//                       "<close>" leaves a box without any of its buttons, "<cancel>"
//                       cancels a file dialog
//   KAVELU_ANSWER_LOG   a file that gets a line for every box, every window and
//                       every address handed to the desktop (nothing is opened),
//                       each ending in the milliseconds since start
//   KAVELU_OPEN         a slot of the main menu to call once the menu shows
//   KAVELU_TYPE         "Class|text": typed into the line edit of the first
//                       window of that class that shows; a line feed is Return
//   KAVELU_CLOSE_MENU   when set, every window is closed once every answer has
//                       been given and no box or modal window is open,
//   KAVELU_CLOSE_DELAY  that many milliseconds later (300 unless set)
//   KAVELU_NO_UNNAMED_FILES  when set, the program runs as on a file system
//                       without unnamed files (O_TMPFILE)
//   KAVELU_SHOOT        "Class|folder": the video picture of the first window of that
//                       class as the screen shows it, saved in folder: "opened.png"
//                       3 s after the window showed (or a second after its video began
//                       to play, when that is later), "maximised.png" with the window
//                       grown to the whole screen, then back at its own size until the
//                       video has ended, "ended.png" with the window grown to the
//                       screen once more; then every window closes
#include "boxanswerer.h"
#include "unnamedfiles.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace
{

// Takes the pictures of KAVELU_SHOOT of one window. A maximise is what a
// window manager would do: the window grows to the screen's free area.
class Shooter : public QObject
{
    Q_OBJECT

public:
    Shooter(QWidget *window, const QString &folder)
        : QObject(window), window(window), folder(folder)
    {
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w->inherits("Phonon::VideoWidget"))
                picture = w;
            if (w->inherits("VideoPane"))
                connect(w, SIGNAL(PlayStateChange(int)), this, SLOT(playState(int)));
        }
        QTimer::singleShot(3000, this, [this] {
            threeSeconds = true;
            if (playing)
                whilePlaying();
        });
    }

private slots:
    // The pane's play states: 3 playing, 8 played to its end.
    void playState(int state)
    {
        if (state == 3 && !playing) {
            playing = true;
            // On a slow start, the first frames a second later.
            if (threeSeconds)
                QTimer::singleShot(1000, this, &Shooter::whilePlaying);
        } else if (state == 8 && !ended) {
            ended = true;
            if (waiting)
                afterTheEnd();
        }
    }

private:
    void whilePlaying()
    {
        shoot(QStringLiteral("opened.png"));
        normal = window->geometry();
        maximise();
        QTimer::singleShot(1500, this, [this] {
            shoot(QStringLiteral("maximised.png"));
            window->setGeometry(normal);
            waiting = true;
            if (ended)
                afterTheEnd();
        });
    }

    void afterTheEnd()
    {
        QTimer::singleShot(1000, this, [this] {
            maximise();
            QTimer::singleShot(1500, this, [this] {
                shoot(QStringLiteral("ended.png"));
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->isVisible())
                        w->close();
            });
        });
    }

    void maximise() { window->setGeometry(window->screen()->availableGeometry()); }

    // What the X server shows where the picture is, whoever drew it there.
    void shoot(const QString &name)
    {
        if (!picture)
            return;
        const QPoint at = picture->mapToGlobal(QPoint(0, 0));
        const QPixmap seen =
            picture->screen()->grabWindow(0, at.x(), at.y(), picture->width(), picture->height());
        seen.save(QDir(folder).filePath(name), "PNG");
    }

    QPointer<QWidget> window;
    QPointer<QWidget> picture;
    QString folder;
    QRect normal;
    bool threeSeconds = false;
    bool playing = false;
    bool waiting = false;
    bool ended = false;
};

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
        openSlot = qEnvironmentVariable("KAVELU_OPEN");
        const QString shooting = qEnvironmentVariable("KAVELU_SHOOT");
        shootClass = shooting.section(QLatin1Char('|'), 0, 0);
        shootFolder = shooting.section(QLatin1Char('|'), 1);
        const QString typing = qEnvironmentVariable("KAVELU_TYPE");
        typeInto = typing.section(QLatin1Char('|'), 0, 0);
        typed = typing.section(QLatin1Char('|'), 1);
        bool delayOk = false;
        closeDelay = qEnvironmentVariableIntValue("KAVELU_CLOSE_DELAY", &delayOk);
        if (!delayOk)
            closeDelay = 300;
        // Written at once: a box may be the program's last act before it exits.
        boxes.onSeen = [this](const BoxAnswerer::Seen &s) {
            write({s.kind, s.title, s.text, s.buttons.join(QLatin1Char('|'))});
        };
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
        // A window is written down the moment it shows, so that the times
        // between windows and boxes can be told.
        qApp->installEventFilter(this);
        connect(&scan, &QTimer::timeout, this, &Watcher::look);
        scan.start(25);
        look();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto *w = static_cast<QWidget *>(object);
            if (w->isWindow())
                seeWindow(w);
        }
        return false;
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

    void type(QWidget *window)
    {
        auto *edit = window->findChild<QLineEdit *>();
        if (!edit)
            return;
        for (const QChar c : typed) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(edit, Qt::Key_Return);
            else
                QTest::keyClicks(edit, QString(c));
        }
    }

    void seeWindow(QWidget *w)
    {
        if (toolkitDialog(w) || windows.contains(w))
            return;
        windows.append(w);
        const QString className = QString::fromLatin1(w->metaObject()->className());
        write({QStringLiteral("window"), className, w->windowTitle()});
        if (!openSlot.isEmpty() && w->inherits("TaskChooser")) {
            QMetaObject::invokeMethod(w, openSlot.toLatin1().constData(), Qt::QueuedConnection);
            openSlot.clear();
        }
        if (!shootClass.isEmpty() && className == shootClass) {
            shootClass.clear();
            new Shooter(w, shootFolder);
        }
        if (!typeInto.isEmpty() && className == typeInto) {
            typeInto.clear();
            QTimer::singleShot(200, w, [this, w] { type(w); });
        }
    }

    void look()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                seeWindow(w);
        if (closing || !qEnvironmentVariableIsSet("KAVELU_CLOSE_MENU") || boxes.pending() != 0 ||
            !openSlot.isEmpty() || QApplication::activeModalWidget())
            return;
        bool menuShown = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            menuShown = menuShown || (w->isVisible() && w->inherits("TaskChooser"));
        if (!menuShown)
            return;
        closing = true;
        QTimer::singleShot(closeDelay, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    w->close();
        });
    }

    BoxAnswerer boxes;
    QTimer scan;
    QFile log;
    QElapsedTimer clock;
    QList<QPointer<QWidget>> windows;
    QString openSlot;
    QString typeInto;
    QString typed;
    QString shootClass;
    QString shootFolder;
    int closeDelay = 300;
    bool closing = false;
};

void startWatcher()
{
    UnnamedFiles::refuse(qEnvironmentVariableIsSet("KAVELU_NO_UNNAMED_FILES"));
    // Started from the event loop, once the application object is whole.
    QTimer::singleShot(0, [] { new Watcher(qApp); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startWatcher)

#include "answerpreload.moc"
