// Starts a program and tells when the X server maps its window.
//
//   kavelu-bench-mapwait [--title TITLE] [--normal] [--rss-after SECONDS]
//                        [--log] [--timeout SECONDS] [--settle SECONDS]
//                        [--peak] [--geometry] [--max-rss MIB]
//                        -- PROGRAM [ARG ...]
//
// Listens on the root window for MapNotify before the program is started,
// then waits for the first top-level window whose title is TITLE (and,
// with --normal, whose window type is a normal window rather than a
// dialog). Prints "map_ms <ms from exec to MapNotify>", with --rss-after
// "rss_kib <VmRSS of the program that many seconds later>", with --log
// the monotonic clock at exec ("exec_at <ms>") and every map and unmap
// before the window as "event <ms> <map|unmap> <normal|other> <title>".
// With --settle it then lets the program run that long; with --peak it
// prints the program's peak resident memory ("peak_kib", VmHWM), with
// --geometry the window's size and place on the root window ("size W H X
// Y") and the screen's ("screen W H"). A program that grows past --max-rss
// before that is ended with "flood"; one that shows no window within the
// timeout with "timeout" (both on standard output, with the peak when
// asked). The program is then ended. Exit status 0 when the window was seen.
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

double nowMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

std::vector<char> property(xcb_connection_t *c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type)
{
    std::vector<char> value;
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 4096), nullptr);
    if (r) {
        const char *data = static_cast<const char *>(xcb_get_property_value(r));
        value.assign(data, data + xcb_get_property_value_length(r) * (r->format / 8));
    }
    std::free(r);
    return value;
}

struct Atoms {
    xcb_atom_t netWmName, utf8, windowType, typeNormal;
};

struct Window {
    std::string title;
    bool normal = false;
};

Window describe(xcb_connection_t *c, const Atoms &a, xcb_window_t w)
{
    Window d;
    std::vector<char> name = property(c, w, a.netWmName, a.utf8);
    if (name.empty())
        name = property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    d.title.assign(name.begin(), name.end());
    // The first type is the one meant; Qt adds "normal" after a dialog's
    // type for window managers that know no other.
    const std::vector<char> types = property(c, w, a.windowType, XCB_ATOM_ATOM);
    if (types.size() >= sizeof(xcb_atom_t)) {
        xcb_atom_t t;
        std::memcpy(&t, types.data(), sizeof t);
        d.normal = t == a.typeNormal;
    }
    return d;
}

long statusKib(pid_t pid, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string name = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, name.size(), name) == 0)
            return std::strtol(line.c_str() + name.size(), nullptr, 10);
    return -1;
}

long rssKib(pid_t pid)
{
    return statusKib(pid, "VmRSS");
}

void end(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int usage()
{
    std::fprintf(stderr, "usage: kavelu-bench-mapwait [--title T] [--normal] [--rss-after S] "
                         "[--log] [--timeout S] [--settle S] [--peak] [--geometry] "
                         "[--max-rss MIB] -- PROGRAM [ARG ...]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string title;
    bool normalOnly = false;
    bool log = false;
    double rssAfter = -1;
    double timeout = 60;
    double settle = 0;
    bool peak = false;
    bool geometry = false;
    long maxRssKib = -1;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        } else if (arg == "--title" && i + 1 < argc) {
            title = argv[++i];
        } else if (arg == "--normal") {
            normalOnly = true;
        } else if (arg == "--log") {
            log = true;
        } else if (arg == "--rss-after" && i + 1 < argc) {
            rssAfter = std::atof(argv[++i]);
        } else if (arg == "--timeout" && i + 1 < argc) {
            timeout = std::atof(argv[++i]);
        } else if (arg == "--settle" && i + 1 < argc) {
            settle = std::atof(argv[++i]);
        } else if (arg == "--peak") {
            peak = true;
        } else if (arg == "--geometry") {
            geometry = true;
        } else if (arg == "--max-rss" && i + 1 < argc) {
            maxRssKib = std::atol(argv[++i]) * 1024;
        } else {
            return usage();
        }
    }
    if (i >= argc)
        return usage();

    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "mapwait: no X display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int s = 0; s < screenNumber; ++s)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const Atoms atoms{atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"),
                      atom(c, "_NET_WM_WINDOW_TYPE"), atom(c, "_NET_WM_WINDOW_TYPE_NORMAL")};
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: from here on no map of the program can be missed.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    // The child writes the moment of its exec here.
    auto *execAt = static_cast<double *>(
        mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    *execAt = 0;
    const double forkAt = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(xcb_get_file_descriptor(c));
        *execAt = nowMs();
        execvp(argv[i], argv + i);
        std::perror("mapwait: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("mapwait: fork");
        return 1;
    }

    // Ends the program, telling its peak first when asked.
    auto finish = [&](int status) {
        if (peak)
            std::printf("peak_kib %ld\n", statusKib(pid, "VmHWM"));
        std::fflush(stdout);
        end(pid);
        return status;
    };
    auto flooded = [&] {
        if (maxRssKib < 0 || rssKib(pid) <= maxRssKib)
            return false;
        std::printf("flood\n");
        return true;
    };

    std::map<xcb_window_t, Window> seen;
    const int fd = xcb_get_file_descriptor(c);
    for (;;) {
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(c))) {
            const uint8_t type = event->response_type & 0x7f;
            if (type != XCB_MAP_NOTIFY && type != XCB_UNMAP_NOTIFY) {
                std::free(event);
                continue;
            }
            const double at = nowMs();
            const double start = *execAt > 0 ? *execAt : forkAt;
            xcb_window_t w;
            if (type == XCB_MAP_NOTIFY)
                w = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
            else
                w = reinterpret_cast<xcb_unmap_notify_event_t *>(event)->window;
            std::free(event);
            if (type == XCB_MAP_NOTIFY)
                seen[w] = describe(c, atoms, w);
            const Window &d = seen[w];
            if (log && seen.size() == 1 && type == XCB_MAP_NOTIFY)
                std::printf("exec_at %.1f\n", start);
            if (log)
                std::printf("event %.1f %s %s %s\n", at - start,
                            type == XCB_MAP_NOTIFY ? "map" : "unmap", d.normal ? "normal" : "other",
                            d.title.c_str());
            if (type == XCB_MAP_NOTIFY && (title.empty() || d.title == title) &&
                (!normalOnly || d.normal)) {
                std::printf("map_ms %.2f\n", at - start);
                std::fflush(stdout);
                if (rssAfter >= 0) {
                    usleep(useconds_t(rssAfter * 1e6));
                    std::printf("rss_kib %ld\n", rssKib(pid));
                }
                if (geometry) {
                    xcb_get_geometry_reply_t *g =
                        xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
                    xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(
                        c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
                    if (g && t)
                        std::printf("size %d %d %d %d\n", g->width, g->height, t->dst_x, t->dst_y);
                    std::printf("screen %d %d\n", it.data->width_in_pixels,
                                it.data->height_in_pixels);
                    std::free(g);
                    std::free(t);
                }
                for (const double until = nowMs() + settle * 1e3; nowMs() < until;) {
                    if (flooded())
                        return finish(1);
                    usleep(20000);
                }
                return finish(0);
            }
        }
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "mapwait: lost the X display\n");
            end(pid);
            return 1;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "mapwait: %s ended before its window was mapped\n", argv[i]);
            std::printf("ended\n");
            return 1;
        }
        if (nowMs() - forkAt > timeout * 1e3) {
            std::fprintf(stderr, "mapwait: no window within %.0f s\n", timeout);
            std::printf("timeout\n");
            return finish(1);
        }
        if (flooded())
            return finish(1);
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 20);
    }
}
