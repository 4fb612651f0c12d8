#pragma once

#include <QPoint>

class QKeyEvent;
class QWidget;

// Pointer enter and leave, as the program's controls expect them: one tracker for the whole
// application looks up the component under the pointer whenever the event loop is about to wait
// and after every mouse event. When that component changes, the old one hears CMMouseLeave()
// before the new one hears CMMouseEnter(). While a mouse button is held on a component, only
// that component hears either.
//
// The keyboard focus takes part too, so a focused button shows the same hover look through the
// same handlers: one component is "hot" at a time, the one the pointer came over or the focus
// moved to last. The pointer leaving the hot component cools it; the focus leaving for a control
// that is no component cools it only if the focus had made it hot.
//
// Qt's own enter and leave events are not used: Qt holds them back during a press and drops them
// for windows blocked by a modal dialog, and it gives no order between leave and enter across
// windows. The pointer over a blocked window is followed from the display's own events.
class TMouseNotify {
public:
    virtual ~TMouseNotify() = default;

    virtual void CMMouseEnter() {}
    virtual void CMMouseLeave() {}

    // Starts the tracker if it is not running yet. Components call this when they are made.
    static void InstallTracker();
    // Looks up the component under the pointer now and delivers what changed. The tracker does
    // this by itself; tests call it after moving the virtual pointer.
    static void UpdateTracker();
    // Called as a window starts to be destroyed: its components hear no enter or leave from then
    // on, since their handlers belong to the part of the window already gone.
    static void WindowGoing(QWidget* window);
    // Where on the screen the last mouse button went down: a move started from a press handler
    // follows the pointer from there, however far the pointer has gone since.
    static QPoint LastPressPos();
};

// What a key pressed on a focused button-like component means: not a button key (the event is
// left for the widget to pass on), a press to act on (Enter, Space where `spacePresses`, with
// Shift at most), or a held key's repeat (taken, but one press steps once).
enum class ButtonKey { None, Press, Repeat };
ButtonKey ReadButtonKey(QKeyEvent* event, bool spacePresses);
