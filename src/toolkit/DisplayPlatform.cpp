#include "toolkit/DisplayPlatform.h"

#include <QCoreApplication>
#include <QList>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace display {

namespace {

// The platform's own name: the first of a fallback list, without its options.
QByteArray platformName(const QByteArray& qpa) {
    QByteArray first = qpa.split(';').value(0).trimmed();
    const int colon = first.indexOf(':');
    return colon < 0 ? first : first.left(colon);
}

// The connection that found the X display stays open until Qt has made its own. An X server
// resets itself when its last client goes, and refuses connections while it does: with no window
// manager or other program on the display, closing the probe would leave Qt knocking on a server
// in the middle of its reset.
xcb_connection_t* g_probe = nullptr;
int g_screen = 0;

void closeProbe() {
    if (g_probe)
        xcb_disconnect(g_probe);
    g_probe = nullptr;
}

bool xAnswers() {
    closeProbe();
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t* c = xcb_connect(nullptr, &g_screen);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    g_probe = c;
    return true;
}

bool waylandAnswers() {
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return false;
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + '/' + name;
    }
    sockaddr_un addr{};
    if (std::size_t(path.size()) >= sizeof addr.sun_path)
        return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

void endWithQt(int status, void*) {
    // A normal end has destroyed the Qt application before the process exits.
    if (!QCoreApplication::instance())
        return;
    std::fflush(nullptr);
    std::_Exit(status != 0 ? status : 1);
}

// A write to a display connection whose server has gone must fail with EPIPE, which the
// connection reports as lost, rather than kill the process with SIGPIPE. A handler that does
// nothing, not SIG_IGN: an ignored signal would stay ignored in every program we start.
void brokenPipe(int) {
}

} // namespace

Platform Choose(const Situation& s) {
    const QByteArray named = platformName(s.qpaPlatform);
    if (named == "offscreen" || named == "minimal")
        return Platform::LeftToQt;
    if (s.xAnswers)
        return Platform::Xcb;
    if (s.waylandAnswers)
        return Platform::Wayland;
    // Framebuffer, VNC and the like need no display server.
    if (!named.isEmpty() && named != "xcb" && !named.startsWith("wayland"))
        return Platform::LeftToQt;
    return Platform::None;
}

bool SelectPlatform() {
    Situation s;
    s.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray named = platformName(s.qpaPlatform);
    if (named != "offscreen" && named != "minimal") {
        s.xAnswers = xAnswers();
        s.waylandAnswers = !s.xAnswers && waylandAnswers();
    }
    const Platform chosen = Choose(s);
    if (chosen != Platform::Xcb)
        closeProbe();
    switch (chosen) {
    case Platform::Xcb:
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    case Platform::Wayland:
        qputenv("QT_QPA_PLATFORM", "wayland");
        return true;
    case Platform::LeftToQt:
        return true;
    case Platform::None:
        break;
    }
    const QByteArray x = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    std::fprintf(stderr, "tavorine: no display could be opened (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
                 x.isEmpty() ? "unset" : x.constData(),
                 wayland.isEmpty() ? "unset" : wayland.constData());
    return false;
}

xcb_connection_t* XConnection(int* screen) {
    *screen = g_screen;
    return g_probe;
}

void EndWithDisplay() {
    static bool registered = false;
    // Qt has its own connection now.
    closeProbe();
    if (registered)
        return;
    registered = true;
    struct sigaction action = {};
    action.sa_handler = brokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
    // Registered after the application object's own clean-up, so it runs before that.
    on_exit(endWithQt, nullptr);
}

} // namespace display
