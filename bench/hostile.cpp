// The cases of "a hostile lessons folder at the limits": a copy of the demo
// lessons with one hostile file (or one set of pictures) put in, made with
// the program's own limits, and a driver that opens a window of Kavelu on
// such a folder and tells what it cost.
//
//   kavelu-bench-hostile cases
//       one line a case: NAME WHERE [STEP], WHERE "menu" for the program's
//       start, else the menu slot that opens the window, and STEP the
//       window's slot that then opens the box the case is about
//   kavelu-bench-hostile make NAME FOLDER [BYTES]
//       puts case NAME into FOLDER, a copy of the demo lessons (hard links
//       will do: every file written here is written anew); a text case
//       with BYTES is that long instead of the text limit (to see how its
//       cost grows)
//   kavelu-bench-hostile open FOLDER SLOT [STEP] [--observe MS] [--timeout S]
//       the menu on FOLDER, then SLOT (and STEP on the window it opens);
//       prints the milliseconds from the call to the X server's map of the
//       window or box it opened ("map_ms"), the longest stall of the event
//       loop in the MS after the map ("stall_ms"), the process's peak
//       resident memory ("peak_kib"), the window's title ("shown"), its size
//       and place ("size W H X Y") and the screen's size ("screen W H").
//       After the timeout (30 s), or when the process grows past 3 GiB, it
//       prints "timeout" or "flood" and the peak instead, and ends.
//
// Runs under X (xcb); the settings (the language) come from XDG_CONFIG_HOME.
#include "heap.h"
#include "hugepicture.h"
#include "lessonfile.h"
#include "lessonpathset.h"
#include "taskchooser.h"
#include "videopane.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTextCodec>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The table that blows a label up: spacing, padding and borders of 9999
// pixels, a row of three cells and three rows of one.
const QByteArray table = "<table cellpadding=9999 cellspacing=9999 border=9999>"
                         "<tr><td>a</td><td>b</td><td>c</td></tr>"
                         "<tr><td>d</td></tr><tr><td>e</td></tr><tr><td>f</td></tr></table>";

// The menu's ten pictures, the first row's first.
const char *const menuPictures[] = {"images/welcome.png", "1/danish/0.png",    "2/danish/0.png",
                                    "3/danish/0.png",     "4/danish/0.png",    "5_1/danish/0.png",
                                    "5_2/danish/0.png",   "images/updown.png", "images/pdf.png",
                                    "images/english.png"};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Anew, never into the file that is there: it may be a hard link to the
    // demo lessons.
    QFile::remove(path);
    QFile out(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && out.open(QIODevice::WriteOnly) &&
           out.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The length of the text cases: the text limit unless told otherwise.
qint64 textBytes = LessonFile::maxTextBytes;

// `head`, then `unit` as often as it fits, then `tail`, padded with `pad`
// to exactly textBytes.
QByteArray atLimit(const QByteArray &head, const QByteArray &unit, const QByteArray &tail, char pad)
{
    const qint64 room = textBytes - head.size() - tail.size();
    QByteArray text = head;
    text.reserve(int(textBytes));
    text += unit.repeated(int(room / unit.size()));
    text += tail;
    text.append(int(textBytes - text.size()), pad);
    return text;
}

// The side of a square picture at the picture limit.
quint32 sideAtLimit()
{
    return quint32(std::sqrt(double(LessonFile::maxPicturePixels)));
}

// The costliest picture at the limit (16 bits a channel, noise), interlaced
// or not, under each name: written once, then linked.
bool costliestPictures(const QString &folder, const QStringList &names, bool interlaced)
{
    const quint32 side = sideAtLimit();
    const QString first = folder + QLatin1Char('/') + names.first();
    HugePicture::PngPicture picture = HugePicture::costliestPicture(side, side);
    picture.interlaced = interlaced;
    if (!HugePicture::writePng(first, picture))
        return false;
    for (const QString &name : names.mid(1)) {
        const QString path = folder + QLatin1Char('/') + name;
        QFile::remove(path);
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(path).constData()) != 0)
            return false;
    }
    return true;
}

// A small picture with fifty of `chunk`, a text that inflates to megabytes.
bool textBomb(const QString &path, const HugePicture::PngChunk &chunk)
{
    HugePicture::PngPicture picture;
    for (int i = 0; i < 50; ++i)
        picture.before.append(chunk);
    return HugePicture::writePng(path, picture);
}

// Every gloss of the demo's gloss file becomes `gloss`.
bool everyGloss(const QString &folder, const QByteArray &gloss)
{
    const QString path = folder + QStringLiteral("/updown/danish_gloss.txt");
    QByteArray out;
    for (const QByteArray &line : readFile(path).split('\n')) {
        const int tab = line.indexOf('\t');
        if (tab > 0 && !line.startsWith('#'))
            out += line.left(tab + 1) + gloss + '\n';
    }
    return writeFile(path, out);
}

// The English catalogue, made by lrelease from the program's own source
// with one translation of the menu changed.
bool catalogueWith(const QString &folder, const QString &heading)
{
    QString ts = QString::fromUtf8(readFile(QStringLiteral(KAVELU_SOURCE_DIR "/i18n/texts_en.ts")));
    const QString from = QStringLiteral("<source>Appendix og andet</source>\n"
                                        "        <translation>Appendix and more</translation>");
    if (!ts.contains(from))
        return false;
    ts.replace(from, QStringLiteral("<source>Appendix og andet</source>\n"
                                    "        <translation>") +
                         heading.toHtmlEscaped() + QStringLiteral("</translation>"));
    const QString source = folder + QStringLiteral("/i18n/hostile_en.ts");
    const QString qm = folder + QStringLiteral("/i18n/texts_en.qm");
    if (!writeFile(source, ts.toUtf8()))
        return false;
    QFile::remove(qm);
    const int status =
        QProcess::execute(QStringLiteral(KAVELU_LRELEASE),
                          {QStringLiteral("-silent"), source, QStringLiteral("-qm"), qm});
    QFile::remove(source);
    return status == 0 && QFileInfo(qm).size() > 0;
}

struct Case {
    const char *name;
    const char *where; // "menu", or the slot of the window
    const char *step;  // the window's slot that opens the box, if any
    std::function<bool(const QString &folder)> make;
};

// A lesson text at the limit, laid out as the case says.
Case text(const char *name, const char *where, const char *file, const QByteArray &head,
          const QByteArray &unit, const QByteArray &tail, char pad)
{
    const QString relative = QString::fromLatin1(file);
    return {name, where, "", [=](const QString &folder) {
                return writeFile(folder + QLatin1Char('/') + relative,
                                 atLimit(head, unit, tail, pad));
            }};
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    const qint64 bomb = 7900000; // just under the decoder's own limit for one chunk
    auto welcomePicture = [](std::function<bool(const QString &)> write) {
        return [write](const QString &folder) {
            return write(folder + QStringLiteral("/images/welcome.png"));
        };
    };
    all.push_back({"png-ztxt-bomb", "menu", "", welcomePicture([bomb](const QString &path) {
                       return textBomb(path, HugePicture::zTxtBomb(bomb));
                   })});
    all.push_back({"png-itxt-bomb", "menu", "", welcomePicture([bomb](const QString &path) {
                       return textBomb(path, HugePicture::iTxtBomb(bomb));
                   })});
    all.push_back({"png-iccp-bomb", "menu", "", welcomePicture([bomb](const QString &path) {
                       HugePicture::PngPicture picture;
                       picture.before.append(HugePicture::iccpBomb(bomb));
                       return HugePicture::writePng(path, picture);
                   })});
    for (const bool interlaced : {false, true}) {
        all.push_back({interlaced ? "menu-pictures-16bit-interlaced" : "menu-pictures-16bit",
                       "menu", "", [interlaced](const QString &folder) {
                           QStringList names;
                           for (const char *name : menuPictures)
                               names.append(QString::fromLatin1(name));
                           return costliestPictures(folder, names, interlaced);
                       }});
    }
    all.push_back({"slides-16bit-interlaced", "showLectureOne", "", [](const QString &folder) {
                       return costliestPictures(folder + QStringLiteral("/1/danish"),
                                                {QStringLiteral("0.png"), QStringLiteral("1.png")},
                                                true);
                   }});
    all.push_back({"hyphenation-16bit-interlaced", "showHyphenOne", "", [](const QString &folder) {
                       const QString hyphenate = folder + QStringLiteral("/hyphenate");
                       return costliestPictures(
                           hyphenate, QDir(hyphenate).entryList({QStringLiteral("*.png")}), true);
                   }});

    all.push_back({"table-updown-word", "showUpdownOne", "", [](const QString &folder) {
                       return writeFile(folder + QStringLiteral("/updown/updown.txt"),
                                        table + "\tqimmeq\n");
                   }});
    all.push_back({"table-gloss", "showUpdownThree", "",
                   [](const QString &folder) { return everyGloss(folder, table); }});
    all.push_back({"table-hyphenated", "showWelcomeOne", "yieldHyphen", [](const QString &folder) {
                       return writeFile(folder + QStringLiteral("/welcome/hyphenated.txt"), table);
                   }});
    all.push_back({"br-400000-word", "showUpdownOne", "", [](const QString &folder) {
                       // As many as the text limit lets in, up to 400,000.
                       const qint64 count =
                           qMin<qint64>(400000, (LessonFile::maxTextBytes - 16) / 4);
                       return writeFile(folder + QStringLiteral("/updown/updown.txt"),
                                        QByteArray("<br>").repeated(int(count)) + "\tqimmeq\n");
                   }});
    all.push_back({"catalogue-img-fifo", "menu", "", [](const QString &folder) {
                       const QString fifo = folder + QStringLiteral("/i18n/FIFO");
                       QFile::remove(fifo);
                       return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 &&
                              catalogueWith(folder, QStringLiteral("<img src=\"") + fifo +
                                                        QStringLiteral("\">Appendix and more"));
                   }});
    all.push_back({"catalogue-table", "menu", "", [](const QString &folder) {
                       return catalogueWith(folder, QString::fromLatin1(table) +
                                                        QStringLiteral("Appendix and more"));
                   }});

    // Each reader's lesson text at the text limit, in the form that costs
    // its window most: the longest line that the window lays out, the most
    // items or lookups, the most changes of script, the longest run of
    // combining marks (written, or as entities in lesson markup).
    all.push_back(text("text-welcomeone-input-line", "showWelcomeOne", "welcome/input.txt", "", "a",
                       "", 'a'));
    all.push_back(text("text-welcomeone-hyphenated-giveup", "showWelcomeOne",
                       "welcome/hyphenated.txt", "", "a-a ", "", 'a'));
    all.back().step = "yieldHyphen";
    all.push_back(text("text-welcometwo-input-scripts", "showWelcomeTwo", "welcome/input.txt", "",
                       "a\xd7\x90", "", 'a'));
    all.push_back(text("text-welcometwo-input-marks", "showWelcomeTwo", "welcome/input.txt", "a",
                       "\xcc\x81", "", 'a'));
    all.push_back(text("text-dialogue-greenlandic-lines", "showDialogOne",
                       "dialogue/greenlandic.txt", "", "1\ta\tb\n", "", '\n'));
    all.push_back(text("text-dialogue-greenlandic-answer", "showDialogOne",
                       "dialogue/greenlandic.txt", "1\ta\t", "b", "\n", '\n'));
    all.push_back(text("text-dialogue-danish-lines", "showDialogOne", "dialogue/danish.txt", "",
                       "1\ta\tb\n", "", '\n'));
    all.push_back(text("text-listenone-words", "showListenOne", "listening/1/words.txt", "m\t",
                       "ima ", "ima\n", '\n'));
    all.push_back(text("text-updown-word", "showUpdownOne", "updown/updown.txt", "", "q",
                       "\tqimmeq\n", '\n'));
    all.push_back(text("text-updown-word-entities", "showUpdownOne", "updown/updown.txt", "a",
                       "&#769;", "\tqimmeq\n", '\n'));
    all.push_back(text("text-updown-form", "showUpdownThree", "updown/updown.txt", "qimmeq\t",
                       "+rsuaq", "\n", '\n'));
    all.push_back({"text-gloss-glosses", "showUpdownThree", "", [](const QString &folder) {
                       // Every morpheme's gloss as long as the limit lets all of them be.
                       const QString path = folder + QStringLiteral("/updown/danish_gloss.txt");
                       QByteArrayList morphemes;
                       qint64 room = textBytes;
                       for (const QByteArray &line : readFile(path).split('\n')) {
                           const int tab = line.indexOf('\t');
                           if (tab > 0 && !line.startsWith('#')) {
                               morphemes.append(line.left(tab));
                               room -= tab + 2;
                           }
                       }
                       const QByteArray gloss(int(room / qMax(1, morphemes.size())), 'h');
                       QByteArray out;
                       for (const QByteArray &morpheme : morphemes)
                           out += morpheme + '\t' + gloss + '\n';
                       return writeFile(path, out);
                   }});
    all.push_back(text("text-structureone-lines", "showStructureOne", "structure/1/pairs.txt", "",
                       "Nuuk\tNuummiu\n", "", '\n'));
    all.push_back(text("text-structuretwo-note", "showStructureTwo", "structure/1/pairs.txt",
                       "Nuuk\tNuummiu\t", "n", "\n", '\n'));
    all.push_back(
        text("text-welcomewords-words", "showWelcomeWords", "welcome.txt", "", "a ", "", 'a'));
    return all;
}

long statusKib(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

double nowMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void say(const std::string &line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Watches the X server from a thread of its own, so that a frozen event
// loop is seen as frozen: the map of each new top-level window after
// arm(), the heartbeat of the event loop, the process's memory and the
// time. Everything it finds it prints, and it ends the process.
class Watcher
{
public:
    Watcher(double timeoutMs, double observeMs) : timeoutMs(timeoutMs), observeMs(observeMs)
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "hostile: no X display\n");
            std::exit(1);
        }
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        root = screen->root;
        screenWidth = screen->width_in_pixels;
        screenHeight = screen->height_in_pixels;
        netWmName = atom("_NET_WM_NAME");
        utf8String = atom("UTF8_STRING");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        beat = nowMs();
        thread = std::thread([this] { run(); });
    }

    // From now on the next new window counts; `then` runs on the GUI
    // thread's behalf with its X id (through a queued call) unless it is
    // the last step.
    void arm(bool last, std::function<void(xcb_window_t)> then)
    {
        next = std::move(then);
        lastStep = last;
        armedAt = nowMs();
    }

    void heartbeat() { beat = nowMs(); }

private:
    void run()
    {
        std::vector<xcb_window_t> known;
        double mappedAt = 0;
        double stall = 0;
        xcb_window_t shown = 0;
        long peak = 0;
        for (;;) {
            xcb_generic_event_t *event;
            while ((event = xcb_poll_for_event(connection))) {
                const bool map = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window =
                    map ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
                std::free(event);
                if (!map || armedAt == 0 || mappedAt != 0)
                    continue;
                if (std::find(known.begin(), known.end(), window) != known.end())
                    continue;
                known.push_back(window);
                const double ms = nowMs() - armedAt;
                if (!lastStep) {
                    // The window the box comes from: its step is next.
                    armedAt = 0;
                    auto then = next;
                    QMetaObject::invokeMethod(
                        qApp, [then, window] { then(window); }, Qt::QueuedConnection);
                    continue;
                }
                mappedAt = nowMs();
                shown = window;
                say("map_ms " + std::to_string(ms));
            }
            const double now = nowMs();
            // The event loop has not run since its last beat.
            if (mappedAt != 0)
                stall = std::max(stall, now - std::max(double(beat), mappedAt));
            peak = statusKib("VmHWM");
            if (statusKib("VmRSS") > 3L * 1024 * 1024) {
                say("flood");
                finish(0, peak);
            }
            if (mappedAt != 0 && now - mappedAt >= observeMs) {
                if (observeMs > 0)
                    say("stall_ms " + std::to_string(stall));
                finish(shown, peak);
            }
            if (mappedAt == 0 && now - startedAt > timeoutMs) {
                say("timeout");
                finish(0, peak);
            }
            if (xcb_connection_has_error(connection)) {
                std::fprintf(stderr, "hostile: lost the X display\n");
                _exit(1);
            }
            pollfd p{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&p, 1, 10);
        }
    }

    [[noreturn]] void finish(xcb_window_t window, long peakKib)
    {
        say("peak_kib " + std::to_string(peakKib));
        say("screen " + std::to_string(screenWidth) + " " + std::to_string(screenHeight));
        if (window) {
            xcb_get_geometry_reply_t *g =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
            xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(
                connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
            xcb_get_property_reply_t *t = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, netWmName, utf8String, 0, 256),
                nullptr);
            if (t)
                say("shown " + std::string(static_cast<const char *>(xcb_get_property_value(t)),
                                           size_t(xcb_get_property_value_length(t))));
            if (g && at)
                say("size " + std::to_string(g->width) + " " + std::to_string(g->height) + " " +
                    std::to_string(at->dst_x) + " " + std::to_string(at->dst_y));
            std::free(g);
            std::free(at);
            std::free(t);
        }
        _exit(0);
    }

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    xcb_connection_t *connection;
    xcb_window_t root;
    xcb_atom_t netWmName, utf8String;
    int screenWidth, screenHeight;
    const double timeoutMs, observeMs;
    const double startedAt = nowMs();
    std::atomic<double> armedAt{0};
    std::atomic<double> beat{0};
    std::atomic<bool> lastStep{true};
    std::function<void(xcb_window_t)> next;
    std::thread thread;
};

int runOpen(const QStringList &args)
{
    const QString folder = QDir(args.value(0)).absolutePath();
    const QString slot = args.value(1);
    QString step;
    double observeMs = 0;
    double timeoutS = 30;
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--observe") && i + 1 < args.size())
            observeMs = args[++i].toDouble();
        else if (args[i] == QLatin1String("--timeout") && i + 1 < args.size())
            timeoutS = args[++i].toDouble();
        else
            step = args[i];
    }

    // What the program's start does before its menu.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kavelu.org"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kavelu"));
    QCoreApplication::setApplicationName(QStringLiteral("Kavelu"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    std::srand(uint(QCoreApplication::applicationPid()));
    LessonPathSet paths;
    paths.insert(LessonFolder(programRevision, folder));
    QTranslator base, language;
    base.load(findLessonFile(paths, QStringLiteral("i18n/texts_da.qm")));
    QCoreApplication::installTranslator(&base);
    const bool english =
        QSettings().value(QStringLiteral("language")).toString() == QLatin1String("english");
    language.load(findLessonFile(paths, english ? QStringLiteral("i18n/texts_en.qm")
                                                : QStringLiteral("i18n/texts_da.qm")));
    QCoreApplication::installTranslator(&language);

    TaskChooser menu(paths, &language);
    auto *watcher = new Watcher(timeoutS * 1000, observeMs);
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [watcher] { watcher->heartbeat(); });
    heartbeat.start(5);

    // The menu first, then the case's window once the menu is on screen.
    watcher->arm(false, [&](xcb_window_t) {
        QTimer::singleShot(300, [&] {
            watcher->arm(step.isEmpty(), [&](xcb_window_t window) {
                for (QWidget *widget : QApplication::topLevelWidgets())
                    if (widget->isVisible() && widget->winId() == window) {
                        watcher->arm(true, {});
                        QMetaObject::invokeMethod(widget, step.toLatin1().constData());
                        return;
                    }
                say("hostile: the window to step on is gone");
                _exit(3);
            });
            QMetaObject::invokeMethod(&menu, slot.toLatin1().constData());
        });
    });
    menu.show();
    return QApplication::exec();
}

int usage()
{
    std::fprintf(stderr, "usage: kavelu-bench-hostile cases\n"
                         "       kavelu-bench-hostile make NAME FOLDER\n"
                         "       kavelu-bench-hostile open FOLDER SLOT [STEP] [--observe MS] "
                         "[--timeout S]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "cases") {
        for (const Case &c : cases())
            std::printf("%s %s %s\n", c.name, c.where, c.step);
        return 0;
    }
    if (mode == "make" && (argc == 4 || argc == 5)) {
        QCoreApplication app(argc, argv);
        if (argc == 5)
            textBytes = qBound<qint64>(16, QByteArray(argv[4]).toLongLong(), textBytes);
        for (const Case &c : cases())
            if (c.name == std::string(argv[2]))
                return c.make(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
        std::fprintf(stderr, "hostile: no case %s\n", argv[2]);
        return 2;
    }
    if (mode == "open" && argc >= 4) {
        // As the program's own start does.
        Heap::limitArenas();
        VideoPane::chooseRendering();
        QApplication app(argc, argv);
        return runOpen(app.arguments().mid(2));
    }
    return usage();
}
