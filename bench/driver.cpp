// Drives Kavelu's own windows from inside one process, for the benchmarks
// that time or weigh something smaller than a whole start.
//
//   kavelu-bench-driver windows LESSONS COUNT [KIND_PATTERN]
//       the menu on LESSONS; a warm-up round that opens and closes one
//       window of every kind, then COUNT more, the kinds in turn; prints
//       the resident memory and the heap in use after each part
//   kavelu-bench-driver open LESSONS DRILL RUNS
//       the menu on DRILL (a lessons folder with a pronounce/ folder) before
//       LESSONS; a first PronounceOne starts the sound backend, then RUNS
//       times from the start of its construction to the X server's map of
//       its window, and RUNS times of reading its data alone
//   kavelu-bench-driver drill WAV FOLDER N
//       makes FOLDER a drill folder of N recordings: WAV as alla.wav and
//       N - 1 links to it
//   kavelu-bench-driver copy FILE RUNS
//       the temporary copy of a video window (into the temporary folder)
//       against dd bs=32768 and cp of the same file into the same folder,
//       in turn after a round that is not counted, the file read once
//       before each so that it is in the cache
//   kavelu-bench-driver lecture LESSONS RUNS EMPTY CROWDED
//       the menu on LESSONS; a first lecture window starts the video
//       backend, then RUNS pairs of lecture windows, one with the temporary
//       folder EMPTY, one with CROWDED, each timed from the start of its
//       construction to the X server's map of its window
//   kavelu-bench-driver crowd FOLDER N
//       fills FOLDER with N folders named as fresh copy folders of this user
//       ("kavelu-<uid>-XXXXXX") that are not this user's: given to uid 65534
//       when run as root, else open to others
//
// Runs under X (xcb); settings come from XDG_CONFIG_HOME as in the program.
// Every figure is printed as "<name> <value>".
#include "copyhold.h"
#include "heap.h"
#include "lectureplayer.h"
#include "lessonpathset.h"
#include "pronouncedata.h"
#include "pronounceone.h"
#include "taskchooser.h"
#include "videopane.h"
#include "videowindow.h"
#include "welcomequestion.h"
#include "xvidtest.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTextCodec>
#include <QTimer>
#include <QTranslator>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <malloc.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Windows that close with WA_DeleteOnClose go at the next return to the
// event loop; this makes it now.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    spin(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

long rssKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

double heapKib()
{
    const struct mallinfo2 m = mallinfo2();
    return (m.uordblks + m.hblkhd) / 1024.0;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A second connection to the X server that hears every map of a top-level
// window, so that "shown" means what the server did, not what Qt asked.
class MapWatch
{
public:
    MapWatch()
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "driver: no X display\n");
            std::exit(1);
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    ~MapWatch() { xcb_disconnect(connection); }

    // Runs the event loop until the server has mapped window; false after
    // timeoutMs.
    bool waitMapped(xcb_window_t window, int timeoutMs = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            if (mapped.contains(window))
                return true;
            xcb_generic_event_t *event;
            while ((event = xcb_poll_for_event(connection))) {
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
                    mapped.insert(reinterpret_cast<xcb_map_notify_event_t *>(event)->window);
                std::free(event);
            }
            if (mapped.contains(window))
                return true;
            if (clock.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            pollfd p{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&p, 1, 1);
        }
    }

    void forget() { mapped.clear(); }

private:
    xcb_connection_t *connection;
    QSet<xcb_window_t> mapped;
};

// A box that no benchmark expects would wait for an answer forever.
void failOnBoxes()
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "driver: unexpected box \"%s\": %s\n",
                         qPrintable(box->windowTitle()), qPrintable(box->text()));
            std::exit(3);
        }
    });
    timer->start(200);
}

struct Program {
    QTranslator base;
    QTranslator language;
    LessonPathSet paths;
};

// What the program's start does before its menu, on a given set of folders.
void startLikeKavelu(Program &program)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kavelu.org"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kavelu"));
    QCoreApplication::setApplicationName(QStringLiteral("Kavelu"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    std::srand(uint(QCoreApplication::applicationPid()));
    program.base.load(findLessonFile(program.paths, QStringLiteral("i18n/texts_da.qm")));
    QCoreApplication::installTranslator(&program.base);
    const bool english =
        QSettings().value(QStringLiteral("language")).toString() == QLatin1String("english");
    program.language.load(findLessonFile(program.paths, english
                                                            ? QStringLiteral("i18n/texts_en.qm")
                                                            : QStringLiteral("i18n/texts_da.qm")));
    QCoreApplication::installTranslator(&program.language);
}

struct Kind {
    const char *name;
    std::function<void(TaskChooser *)> open;
};

std::vector<Kind> everyKind()
{
    std::vector<Kind> kinds;
    auto slot = [&kinds](const char *name, void (TaskChooser::*show)()) {
        kinds.push_back({name, [show](TaskChooser *menu) { (menu->*show)(); }});
    };
    slot("LectureOne", &TaskChooser::showLectureOne);
    slot("LectureTwo", &TaskChooser::showLectureTwo);
    slot("LectureThree", &TaskChooser::showLectureThree);
    slot("LectureFour", &TaskChooser::showLectureFour);
    slot("LectureFiveOne", &TaskChooser::showLectureFiveOne);
    slot("LectureFiveTwo", &TaskChooser::showLectureFiveTwo);
    slot("WelcomePlayer", &TaskChooser::showWelcomePlayer);
    slot("WelcomeWords", &TaskChooser::showWelcomeWords);
    slot("ListenRepeatPlayer", &TaskChooser::showListenRepeatPlayer);
    slot("PronounceOne", &TaskChooser::showPronounceOne);
    slot("PronounceTwo", &TaskChooser::showPronounceTwo);
    slot("ListenOne", &TaskChooser::showListenOne);
    slot("ListenTwo", &TaskChooser::showListenTwo);
    slot("ListenThree", &TaskChooser::showListenThree);
    slot("ListenFour", &TaskChooser::showListenFour);
    slot("HyphenOne", &TaskChooser::showHyphenOne);
    slot("WelcomeOne", &TaskChooser::showWelcomeOne);
    slot("WelcomeTwo", &TaskChooser::showWelcomeTwo);
    slot("DialogOne", &TaskChooser::showDialogOne);
    slot("DialogTwo", &TaskChooser::showDialogTwo);
    slot("DialogThree", &TaskChooser::showDialogThree);
    slot("UpdownOne", &TaskChooser::showUpdownOne);
    slot("UpdownTwo", &TaskChooser::showUpdownTwo);
    slot("UpdownThree", &TaskChooser::showUpdownThree);
    slot("StructureOne", &TaskChooser::showStructureOne);
    slot("StructureTwo", &TaskChooser::showStructureTwo);
    slot("StructureThree", &TaskChooser::showStructureThree);
    slot("StructureFour", &TaskChooser::showStructureFour);
    slot("StructureFive", &TaskChooser::showStructureFive);
    slot("StructureSix", &TaskChooser::showStructureSix);
    slot("StructureSeven", &TaskChooser::showStructureSeven);
    // The question after the welcome video is made by the player as it
    // ends, the codec test by the first-run check, which keeps it for the
    // length of its run only.
    kinds.push_back(
        {"WelcomeQuestion", [](TaskChooser *menu) { (new WelcomeQuestion(menu))->show(); }});
    kinds.push_back({"XvidTest", [](TaskChooser *menu) {
                         auto *test = new XvidTest(
                             findLessonFile(menu->lessonPaths, QStringLiteral("testxvid.avi")));
                         test->setProperty("benchOwned", true);
                         test->show();
                     }});
    return kinds;
}

// Opens one window of the kind, lets it start playing, and closes it as a
// student would.
void openAndClose(const Kind &kind, TaskChooser *menu)
{
    QSet<QWidget *> before;
    for (QWidget *w : QApplication::topLevelWidgets())
        before.insert(w);
    kind.open(menu);
    QList<QPointer<QWidget>> opened;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w->isVisible())
            opened.append(w);
    if (opened.isEmpty()) {
        std::fprintf(stderr, "driver: %s opened no window\n", kind.name);
        std::exit(3);
    }
    spin(100);
    for (const QPointer<QWidget> &w : opened) {
        if (!w)
            continue;
        w->close();
        if (w && w->property("benchOwned").toBool())
            delete w.data();
    }
    flushDeletes();
}

int runWindows(const QString &lessons, int count, const QString &pattern)
{
    Program program;
    program.paths.insert(LessonFolder(programRevision, QDir(lessons).absolutePath()));
    startLikeKavelu(program);
    TaskChooser menu(program.paths, &program.language);
    MapWatch watch;
    menu.show();
    watch.waitMapped(menu.winId());
    failOnBoxes();

    std::vector<Kind> kinds;
    const QRegularExpression only(pattern.isEmpty() ? QStringLiteral(".") : pattern);
    for (const Kind &kind : everyKind())
        if (only.match(QLatin1String(kind.name)).hasMatch())
            kinds.push_back(kind);
    std::printf("kinds %zu\n", kinds.size());

    for (const Kind &kind : kinds)
        openAndClose(kind, &menu);
    spin(500);
    flushDeletes();
    const long rssBefore = rssKib();
    const double heapBefore = heapKib();
    const int windowsBefore = QApplication::topLevelWidgets().size();
    std::printf("warm_rss_kib %ld\nwarm_heap_kib %.0f\n", rssBefore, heapBefore);

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i)
        openAndClose(kinds[size_t(i) % kinds.size()], &menu);
    const double seconds = clock.elapsed() / 1000.0;
    spin(500);
    flushDeletes();
    const long rssAfter = rssKib();
    const double heapAfter = heapKib();
    std::printf("after_rss_kib %ld\nafter_heap_kib %.0f\n", rssAfter, heapAfter);
    std::printf("rss_growth_mib %.2f\nheap_growth_mib %.2f\n", (rssAfter - rssBefore) / 1024.0,
                (heapAfter - heapBefore) / 1024.0);
    std::printf("windows_kept %d\nwindows_s %.1f\n",
                int(QApplication::topLevelWidgets().size()) - windowsBefore, seconds);
    return 0;
}

int runOpen(const QString &lessons, const QString &drill, int runs)
{
    Program program;
    // The drill folder comes first, so its pronounce/ is the one found.
    program.paths.insert(LessonFolder(programRevision + 1, QDir(drill).absolutePath()));
    program.paths.insert(LessonFolder(programRevision, QDir(lessons).absolutePath()));
    startLikeKavelu(program);
    TaskChooser menu(program.paths, &program.language);
    MapWatch watch;
    menu.show();
    watch.waitMapped(menu.winId());
    failOnBoxes();

    auto openOnce = [&](bool timed) -> double {
        watch.forget();
        QElapsedTimer clock;
        clock.start();
        PronounceOne *window = menu.openWindow<PronounceOne>(&menu);
        if (!window || !watch.waitMapped(window->winId())) {
            std::fprintf(stderr, "driver: PronounceOne did not show\n");
            std::exit(3);
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        spin(timed ? 50 : 300);
        window->close();
        flushDeletes();
        return ms;
    };

    // The first window starts the sound backend.
    std::printf("first_open_ms %.2f\n", openOnce(false));
    std::vector<double> opens;
    for (int i = 0; i < runs; ++i) {
        opens.push_back(openOnce(true));
        std::printf("open_ms %.2f\n", opens.back());
    }
    std::vector<double> reads;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        PronounceData data(program.paths);
        reads.push_back(clock.nsecsElapsed() / 1e6);
        if (data.words.isEmpty())
            return 3;
    }
    std::printf("words %d\n", PronounceData(program.paths).words.size());
    std::printf("median_open_ms %.2f\nmedian_data_ms %.2f\n", median(opens), median(reads));
    return 0;
}

void readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    static char buffer[1 << 20];
    while (file.read(buffer, sizeof buffer) > 0) {
    }
}

double spawnSeconds(const std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (const std::string &a : command)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    QElapsedTimer clock;
    clock.start();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = clock.nsecsElapsed() / 1e9;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

int runCopy(const QString &file, int runs)
{
    const QString folder = QDir::tempPath();
    const std::string source = QFile::encodeName(file).toStdString();
    const std::string ddTarget =
        QFile::encodeName(folder + QStringLiteral("/dd.avi")).toStdString();
    const std::string cpTarget =
        QFile::encodeName(folder + QStringLiteral("/cp.avi")).toStdString();
    const qint64 size = QFileInfo(file).size();
    QWidget window;

    std::vector<double> stageTimes, ddTimes, cpTimes, vsDd, vsCp;
    // Round 0 is not counted: it loads what a running program has loaded
    // long before its first copy (the fonts of the progress dialog).
    for (int run = -1; run < runs; ++run) {
        double times[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const int method = (run + 1 + k) % 3;
            readWhole(file);
            if (method == 0) {
                QString copy;
                CopyHold hold;
                QElapsedTimer clock;
                clock.start();
                const bool ok = VideoWindow::stageVideoFile(
                    &window, file, QStringLiteral("-bench.avi"), &copy, &hold);
                times[0] = clock.nsecsElapsed() / 1e9;
                if (!ok || QFileInfo(copy).size() != size) {
                    std::fprintf(stderr, "driver: the copy failed\n");
                    return 3;
                }
                hold.release();
            } else if (method == 1) {
                times[1] = spawnSeconds(
                    {"dd", "if=" + source, "of=" + ddTarget, "bs=32768", "status=none"});
                unlink(ddTarget.c_str());
            } else {
                times[2] = spawnSeconds({"cp", source, cpTarget});
                unlink(cpTarget.c_str());
            }
        }
        if (times[1] < 0 || times[2] < 0) {
            std::fprintf(stderr, "driver: dd or cp failed\n");
            return 3;
        }
        if (run < 0)
            continue;
        stageTimes.push_back(times[0]);
        ddTimes.push_back(times[1]);
        cpTimes.push_back(times[2]);
        // Throughput against throughput: the other's time over ours.
        vsDd.push_back(times[1] / times[0]);
        vsCp.push_back(times[2] / times[0]);
        std::printf("copy_run stage_s %.3f dd_s %.3f cp_s %.3f\n", times[0], times[1], times[2]);
    }
    const double mib = size / 1048576.0;
    std::printf("median_stage_mib_s %.0f\nmedian_dd_mib_s %.0f\nmedian_cp_mib_s %.0f\n",
                mib / median(stageTimes), mib / median(ddTimes), mib / median(cpTimes));
    std::printf("copy_vs_dd_ratio %.3f\ncopy_vs_cp_ratio %.3f\n", median(vsDd), median(vsCp));
    return 0;
}

int makeDrill(const QString &wav, const QString &folder, int count)
{
    if (!QDir().mkpath(folder))
        return 3;
    const QString first = folder + QStringLiteral("/alla.wav");
    QFile::remove(first);
    if (!QFile::copy(wav, first))
        return 3;
    const QByteArray target = QFile::encodeName(first);
    for (int i = 2; i <= count; ++i) {
        const QByteArray name = QFile::encodeName(folder + QStringLiteral("/ord%1.wav").arg(i));
        if (link(target.constData(), name.constData()) != 0 && errno != EEXIST)
            return 3;
    }
    return 0;
}

int runLecture(const QString &lessons, int runs, const QString &empty, const QString &crowded)
{
    Program program;
    program.paths.insert(LessonFolder(programRevision, QDir(lessons).absolutePath()));
    startLikeKavelu(program);
    TaskChooser menu(program.paths, &program.language);
    MapWatch watch;
    menu.show();
    watch.waitMapped(menu.winId());
    failOnBoxes();

    auto openOnce = [&](const QString &temp, bool timed) -> double {
        qputenv("TMPDIR", QFile::encodeName(temp));
        watch.forget();
        QElapsedTimer clock;
        clock.start();
        auto *window = menu.openWindow<LecturePlayer>(&menu, QStringLiteral("./1/danish/"),
                                                      QStringLiteral("Lecture"));
        if (!window || !watch.waitMapped(window->winId())) {
            std::fprintf(stderr, "driver: the lecture did not show\n");
            std::exit(3);
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        spin(timed ? 50 : 300);
        window->close();
        flushDeletes();
        return ms;
    };

    std::printf("first_open_ms %.2f\n", openOnce(empty, false));
    std::vector<double> bare, beside, extra;
    for (int i = 0; i < runs; ++i) {
        // In turn, so that both see the same load of a shared machine.
        const bool crowdedFirst = i % 2;
        const double a = openOnce(crowdedFirst ? crowded : empty, true);
        const double b = openOnce(crowdedFirst ? empty : crowded, true);
        bare.push_back(crowdedFirst ? b : a);
        beside.push_back(crowdedFirst ? a : b);
        extra.push_back(beside.back() - bare.back());
        std::printf("lecture_run empty_ms %.2f crowded_ms %.2f\n", bare.back(), beside.back());
    }
    std::printf("median_empty_ms %.2f\nmedian_crowded_ms %.2f\nmedian_extra_ms %.2f\n",
                median(bare), median(beside), median(extra));
    return 0;
}

int makeCrowd(const QString &folder, int count)
{
    if (!QDir().mkpath(folder))
        return 3;
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray prefix =
        QFile::encodeName(folder) + "/kavelu-" + QByteArray::number(geteuid()) + '-';
    for (int made = 0; made < count;) {
        QByteArray name = prefix;
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        if (mkdir(name.constData(), 0755) != 0) {
            if (errno == EEXIST)
                continue;
            return 3;
        }
        if (geteuid() == 0 && chown(name.constData(), 65534, 65534) != 0)
            return 3;
        ++made;
    }
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: kavelu-bench-driver windows LESSONS COUNT [KIND_PATTERN]\n"
                         "       kavelu-bench-driver open LESSONS DRILL RUNS\n"
                         "       kavelu-bench-driver drill WAV FOLDER N\n"
                         "       kavelu-bench-driver copy FILE RUNS\n"
                         "       kavelu-bench-driver lecture LESSONS RUNS EMPTY CROWDED\n"
                         "       kavelu-bench-driver crowd FOLDER N\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program's own start does.
    Heap::limitArenas();
    VideoPane::chooseRendering();
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QLatin1String("windows") && args.size() >= 3)
        return runWindows(args[1], args[2].toInt(), args.value(3));
    if (mode == QLatin1String("open") && args.size() == 4)
        return runOpen(args[1], args[2], args[3].toInt());
    if (mode == QLatin1String("drill") && args.size() == 4)
        return makeDrill(args[1], args[2], args[3].toInt());
    if (mode == QLatin1String("copy") && args.size() == 3)
        return runCopy(args[1], args[2].toInt());
    if (mode == QLatin1String("lecture") && args.size() == 5)
        return runLecture(args[1], args[2].toInt(), args[3], args[4]);
    if (mode == QLatin1String("crowd") && args.size() == 3)
        return makeCrowd(args[1], args[2].toInt());
    return usage();
}
