#include "toolkit/MouseNotify.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

QPoint lastPress;

// The nearest widget at or above w that takes part in enter and leave.
QWidget* componentOf(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (dynamic_cast<TMouseNotify*>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

class Tracker : public QObject, public QAbstractNativeEventFilter {
public:
    Tracker() {
        if (auto* dispatcher = QAbstractEventDispatcher::instance(qApp->thread()))
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Tracker::idle);
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &Tracker::focusMoved);
    }
    ~Tracker() override {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    // Qt drops the pointer events of a window blocked by a modal dialog before any widget or
    // event filter sees them, but the X server still sends them: the pointer moving over the main
    // window while a dialog is open is seen here, where it costs no round trip.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        switch (static_cast<xcb_generic_event_t*>(message)->response_type & ~0x80) {
        case XCB_MOTION_NOTIFY:
        case XCB_ENTER_NOTIFY:
        case XCB_LEAVE_NOTIFY:
        case XCB_GE_GENERIC: // the pointer's XInput 2 events
            m_dirty = true;
            break;
        default:
            break;
        }
        return false;
    }

    // Asking the X server where the pointer is costs a round trip, which wakes this thread and
    // Qt's reader thread: done on every pass of the loop it would wake an idle program some
    // fifteen times a second. What is under a pointer can change only with pointer, window or
    // widget events, so the idle check looks again only after one of those.
    void idle() {
        if (m_dirty)
            update();
    }

    void update() {
        m_pending = false;
        m_dirty = false;
        QWidget* under = componentOf(QApplication::widgetAt(QCursor::pos()));
        if (under && !under->isVisible())
            under = nullptr;
        if (m_pressed && QGuiApplication::mouseButtons() == Qt::NoButton) {
            // The release went somewhere we did not see (another client's grab).
            m_pressed = false;
            m_captured = nullptr;
        }
        if (m_pressed)
            under = (under == m_captured.data()) ? under : nullptr;
        if (under == m_under.data())
            return;
        const bool leftTheHotOne = m_under && m_under == m_hot && !m_hotByFocus;
        m_under = under;
        if (under)
            makeHot(under, false);
        else if (leftTheHotOne)
            makeHot(nullptr, false);
    }

    // The keyboard focus coming to a component makes it the hot one, as the pointer coming over
    // it would. Focus going to anything else cools only what the focus had made hot: a dialog
    // opened from a button under the pointer leaves that button as the pointer has it.
    void focusMoved(QWidget*, QWidget* now) {
        if (QWidget* component = componentOf(now); component && component == now)
            makeHot(component, true);
        else if (m_hot && m_hotByFocus)
            makeHot(nullptr, true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ParentChange:
        case QEvent::Wheel:
        case QEvent::DragMove:
            m_dirty = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_dirty = true;
            lastPress = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (watched->isWidgetType() && !m_pressed) {
                m_pressed = true;
                m_captured = componentOf(static_cast<QWidget*>(watched));
            }
            schedule();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            m_dirty = true;
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
                m_pressed = false;
                m_captured = nullptr;
            }
            schedule();
            break;
        default:
            break;
        }
        return false;
    }

public:
    // A window being destroyed still moves the focus and hides its controls on the way out, after
    // the program's part of it (whose handlers its components call) is gone: from now on none of
    // its components hears an enter or a leave.
    void windowGoing(QWidget* window) {
        m_going.insert(window);
        connect(window, &QObject::destroyed, this, [this, window] { m_going.remove(window); });
    }

private:
    bool going(const QWidget* w) const { return w && m_going.contains(w->window()); }

    // One component is hot at a time, whichever the pointer or the focus came to last: the old
    // one hears its leave before the new one its enter.
    void makeHot(QWidget* w, bool byFocus) {
        if (going(w))
            w = nullptr;
        m_hotByFocus = byFocus;
        if (w == m_hot.data())
            return;
        QPointer<QWidget> old = m_hot;
        m_hot = w;
        if (old && !going(old)) {
            if (auto* n = dynamic_cast<TMouseNotify*>(old.data()))
                n->CMMouseLeave();
        }
        // The leave handler may have run events of its own; enter only what is still hot.
        if (m_hot && m_hot.data() == w) {
            if (auto* n = dynamic_cast<TMouseNotify*>(w))
                n->CMMouseEnter();
        }
    }

    // After the mouse event has been handled, not before.
    void schedule() {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, &Tracker::update, Qt::QueuedConnection);
    }

    QSet<const QWidget*> m_going; // windows being destroyed
    QPointer<QWidget> m_under;    // the component under the pointer
    QPointer<QWidget> m_hot;
    bool m_hotByFocus = false;
    QPointer<QWidget> m_captured;
    bool m_pressed = false;
    bool m_pending = false;
    bool m_dirty = true;
};

Tracker* tracker = nullptr;

} // namespace

QPoint TMouseNotify::LastPressPos() {
    return lastPress;
}

void TMouseNotify::InstallTracker() {
    if (tracker || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    tracker = new Tracker;
    // The tracker lives as long as the application object.
    tracker->setParent(qApp);
    QObject::connect(tracker, &QObject::destroyed, [] { tracker = nullptr; });
}

void TMouseNotify::WindowGoing(QWidget* window) {
    if (tracker && window)
        tracker->windowGoing(window);
}

void TMouseNotify::UpdateTracker() {
    InstallTracker();
    if (tracker)
        tracker->update();
}

ButtonKey ReadButtonKey(QKeyEvent* event, bool spacePresses) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool space = event->key() == Qt::Key_Space && spacePresses;
    const bool onlyShift = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (!(enter || space) || !onlyShift)
        return ButtonKey::None;
    event->accept();
    return event->isAutoRepeat() ? ButtonKey::Repeat : ButtonKey::Press;
}
