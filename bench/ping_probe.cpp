// The longest time a window's program went without answering the window manager's ping, as
// another process sees it: sends _NET_WM_PING to the window every 5 ms and times each answer.
//   bench_ping_probe WINDOW_ID
// Reads commands from stdin, one a line: "mark" forgets what was seen so far; "report" prints
// the longest wait since the last mark in milliseconds (a ping still unanswered counts with its
// age), one line. Ends at the end of stdin.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

constexpr double IntervalMs = 5;

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    // The answer goes to the root window for the window manager; Qt sends it to those who listen
    // for the root's own structure changes too, as any client may.
    XSelectInput(d, root, StructureNotifyMask);
    XFlush(d);

    std::map<long, double> sent; // unanswered pings: number, time sent
    long next = 1;
    double longest = 0;
    double due = nowMs();
    std::string line;
    pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        const double now = nowMs();
        if (now >= due) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = window;
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = long(ping);
            e.xclient.data.l[1] = next;
            e.xclient.data.l[2] = long(window);
            XSendEvent(d, window, False, NoEventMask, &e);
            XFlush(d);
            sent[next++] = now;
            due = now + IntervalMs;
        }
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != ClientMessage || Atom(e.xclient.data.l[0]) != ping)
                continue;
            const auto it = sent.find(e.xclient.data.l[1]);
            if (it == sent.end())
                continue;
            longest = std::max(longest, nowMs() - it->second);
            sent.erase(it);
        }
        const int wait = std::max(0, int(due - nowMs()));
        if (poll(fds, 2, wait) < 0)
            return 1;
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char buf[256];
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0)
                break;
            line.append(buf, size_t(n));
            for (size_t end; (end = line.find('\n')) != std::string::npos; line.erase(0, end + 1)) {
                const std::string command = line.substr(0, end);
                const double at = nowMs();
                if (command == "mark") {
                    longest = 0;
                    sent.clear();
                } else if (command == "report") {
                    double worst = longest;
                    for (const auto& [number, time] : sent)
                        worst = std::max(worst, at - time);
                    std::printf("%.1f\n", worst);
                    std::fflush(stdout);
                }
            }
        }
    }
    XCloseDisplay(d);
    return 0;
}
