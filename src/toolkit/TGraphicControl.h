#pragma once

#include "toolkit/Events.h"
#include "toolkit/MouseNotify.h"

#include <QString>
#include <QWidget>

// What the picture, label and paint-box components share: bounds, a hint for the status line,
// clicks and presses, and a place in the enter/leave tracking.
//
// A click is a press and a release of the left button on the same component. The second press
// of a double click is a press for OnMouseDown but gives no second click. Every press is taken
// here, so nothing passes through to the window beneath (which would start a move).
//
// A component that takes the keyboard focus (a button or a link, as the layout makes it) is
// pressed by Enter, and a button by Space too: the key does what a left click does, press and
// click, or with Shift what the right button does where there is a right-button action. One
// press per key press: a held key's repeats do nothing.
class TGraphicControl : public QWidget, public TMouseNotify {
    Q_OBJECT
public:
    TGraphicControl(QWidget* parent, const QString& name);

    void SetBounds(int left, int top, int width, int height) {
        setGeometry(left, top, width, height);
    }

    // Read by the status line; never shown as a tooltip. A button's hint is also its name for
    // screen readers.
    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint) { m_hint = hint; }

    // Whether screen readers see a push button, pressed by its default action.
    virtual bool IsButton() const { return false; }
    // The name of a second action offered to screen readers, which does what a press of the
    // right button does. Empty: no such action.
    QString RightButtonAction() const { return m_rightButtonAction; }
    void SetRightButtonAction(const QString& name) { m_rightButtonAction = name; }
    // What a press of `button` in the middle of the component does, and for the left button
    // the click that its release makes.
    void PerformClick(TMouseButton button);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void press(QMouseEvent* event, bool doubleClick);

    QString m_hint;
    QString m_rightButtonAction;
    bool m_clickArmed = false;
};
