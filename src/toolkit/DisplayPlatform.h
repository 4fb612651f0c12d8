#pragma once

#include <QByteArray>

struct xcb_connection_t;

// Which display the program runs on, and how it ends when there is none or it goes away.
namespace display {

// X11 wherever an X display answers, also inside a Wayland session (XWayland) and whatever
// QT_QPA_PLATFORM names: a native Wayland client may not place, move or snap its own windows.
// Native Wayland only when no X display answers. Platforms that are no desktop (offscreen,
// minimal: tests and scripts) and platforms that need no display server are Qt's business.
enum class Platform { Xcb, Wayland, LeftToQt, None };

struct Situation {
    QByteArray qpaPlatform; // QT_QPA_PLATFORM as the user set it
    bool xAnswers = false;
    bool waylandAnswers = false;
};

Platform Choose(const Situation& situation);

// Looks at the environment, tries the displays it names and tells Qt which platform to load.
// Returns false, after one line on stderr, when no display could be opened.
bool SelectPlatform();

// The connection SelectPlatform found the X display with, and its default screen's number, for
// what must be read from the display before Qt opens its own; null when the program does not
// run on X, and once Qt has its connection.
xcb_connection_t* XConnection(int* screen);

// From when the Qt application is made: if the display goes away (the session ends, a remote
// link drops), Qt ends the process from inside its event handling. The process then ends at once
// with Qt's non-zero status, without destroying windows whose display is gone and without
// running anything more of the program. A write to a display that has gone fails rather than
// killing the process with SIGPIPE.
void EndWithDisplay();

} // namespace display
