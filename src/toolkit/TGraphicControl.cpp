/*
 * Turns Qt's mouse and key events into the component's OnMouseDown and OnClick handlers. A press
 * or a double press reports itself to OnMouseDown and notes whether a left click is armed. The
 * release then fires OnClick only when the click is armed and the pointer is still inside the
 * bounds. Key presses read by ReadButtonKey go through PerformClick, which acts out a press in the
 * middle and, for the left button, the click. Tooltip and What's-this events are swallowed.
 */
#include "toolkit/TGraphicControl.h"

#include "toolkit/Accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {

// Only the left, right and middle buttons map. Any other button returns false, and its press
// reaches no OnMouseDown.
bool toButton(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
    case Qt::LeftButton:
        out = TMouseButton::mbLeft;
        return true;
    case Qt::RightButton:
        out = TMouseButton::mbRight;
        return true;
    case Qt::MiddleButton:
        out = TMouseButton::mbMiddle;
        return true;
    default:
        return false;
    }
}

TShiftState shiftOf(const QMouseEvent* event, bool doubleClick) {
    TShiftState s;
    const auto mods = event->modifiers();
    s.shift = mods & Qt::ShiftModifier;
    s.ctrl = mods & Qt::ControlModifier;
    s.alt = mods & Qt::AltModifier;
    const auto buttons = event->buttons();
    s.left = buttons & Qt::LeftButton;
    s.right = buttons & Qt::RightButton;
    s.middle = buttons & Qt::MiddleButton;
    s.doubleClick = doubleClick;
    return s;
}

} // namespace

TGraphicControl::TGraphicControl(QWidget* parent, const QString& name)
    : QWidget(parent) {
    InstallAccessibility();
    setObjectName(name);
    InstallTracker();
}

void TGraphicControl::PerformClick(TMouseButton button) {
    // OnMouseDown may delete this component. The guard keeps OnClick from running on a destroyed
    // object.
    QPointer<TGraphicControl> self(this);
    if (OnMouseDown) {
        TShiftState shift;
        shift.left = button == TMouseButton::mbLeft;
        shift.right = button == TMouseButton::mbRight;
        shift.middle = button == TMouseButton::mbMiddle;
        OnMouseDown(this, button, shift, width() / 2, height() / 2);
    }
    if (self && button == TMouseButton::mbLeft && OnClick)
        OnClick(this);
}

void TGraphicControl::press(QMouseEvent* event, bool doubleClick) {
    event->accept();
    // A double press disarms the click, so its release gives no second OnClick.
    m_clickArmed = !doubleClick && event->button() == Qt::LeftButton;
    TMouseButton button;
    if (OnMouseDown && toButton(event->button(), button)) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, button, shiftOf(event, doubleClick), p.x(), p.y());
    }
}

void TGraphicControl::mousePressEvent(QMouseEvent* event) {
    press(event, false);
}

void TGraphicControl::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event, true);
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // A release outside the bounds is no click. For example, a press at (5,5) dragged off and
    // released at (-3,5) fires nothing.
    const bool click = m_clickArmed && rect().contains(event->position().toPoint());
    m_clickArmed = false;
    if (click && OnClick)
        OnClick(this);
}

void TGraphicControl::mouseMoveEvent(QMouseEvent* event) {
    // Accepted, so that moves over the component never reach the window beneath.
    event->accept();
}

void TGraphicControl::keyPressEvent(QKeyEvent* event) {
    const ButtonKey key = ReadButtonKey(event, IsButton());
    if (key == ButtonKey::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Auto-repeats of a held key are swallowed without a press.
    if (key == ButtonKey::Repeat)
        return;
    // With Shift, the right button is pressed only when a right-button action is named.
    // PerformClick then fires OnMouseDown alone, since only the left button clicks.
    const bool right = (event->modifiers() & Qt::ShiftModifier) && !m_rightButtonAction.isEmpty();
    PerformClick(right ? TMouseButton::mbRight : TMouseButton::mbLeft);
}

bool TGraphicControl::event(QEvent* event) {
    // Hints belong to the status line; no tooltip, no "What's this".
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::WhatsThis) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}
