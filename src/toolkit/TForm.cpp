#include "toolkit/TForm.h"

#include "art/RoundRect.h"

#include "toolkit/MouseNotify.h"

#include "toolkit/Accessible.h"
#include "toolkit/Application.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <vector>

namespace {
constexpr int SnapBuffer = 10;

// Only the main window stands on its own. The others are dialog windows: window managers keep a
// dialog above the window it is transient for (a modal one above the main window, the message
// window above all of the program's windows) and give it no taskbar entry of its own.
Qt::WindowFlags windowFlagsFor(bool mainWindow) {
    return (mainWindow ? Qt::Window : Qt::Dialog) | Qt::FramelessWindowHint;
}
} // namespace

TForm::TForm(const QString& name, const QString& caption, int clientWidth, int clientHeight,
             TPosition position)
    : QWidget(nullptr, windowFlagsFor(Application->Forms().isEmpty()))
    , m_position(position) {
    InstallAccessibility();
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
    setFont(WindowFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(clBtnFace));
    pal.setColor(QPalette::WindowText, ToQColor(clBlack));
    setPalette(pal);
    setAutoFillBackground(true);
    Application->registerForm(this);
}

TForm::~TForm() {
    TMouseNotify::WindowGoing(this);
    if (m_modalLoop)
        m_modalLoop->exit();
    if (m_moveLoop)
        m_moveLoop->exit();
    Application->unregisterForm(this);
}

void TForm::PolishWhenShown() {
    if (isVisible())
        return;
    QCoreApplication::removePostedEvents(this, QEvent::PolishRequest);
    for (QWidget* control : findChildren<QWidget*>())
        QCoreApplication::removePostedEvents(control, QEvent::PolishRequest);
}

void TForm::DoCreate() {
    if (OnCreate)
        OnCreate(this);
}

// ---- placement -------------------------------------------------------------------------------

void TForm::setVisible(bool visible) {
    // Geometry is settled before the window first maps, so the window manager never sees it
    // anywhere else.
    if (visible && !m_placed) {
        m_placed = true;
        place();
    }
    QWidget::setVisible(visible);
}

void TForm::place() {
    QRect area;
    TForm* main = Application->MainForm();
    if (m_position == poMainFormCenter && main && main != this) {
        area = main->geometry();
    } else if (m_position == poScreenCenter || m_position == poMainFormCenter) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->geometry();
    }
    if (area.isEmpty())
        return;
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

// ---- shape -----------------------------------------------------------------------------------

QRegion TForm::RoundRectRegion(QRect bounds, int ellipseW, int ellipseH) {
    // The right and bottom edges are outside the shape.
    const int width = bounds.width() - 1;
    const std::vector<int> insets =
        art::roundRectInsets(width, bounds.height() - 1, ellipseW, ellipseH);
    QRegion region;
    for (std::size_t i = 0; i < insets.size(); ++i)
        region += QRect(bounds.left() + insets[i], bounds.top() + int(i), width - 2 * insets[i], 1);
    return region;
}

void TForm::SetRoundRegion(QRect bounds, int ellipseW, int ellipseH) {
    const QRegion region = RoundRectRegion(bounds, ellipseW, ellipseH);
    if (!region.isEmpty())
        setMask(region);
}

// ---- painting and closing --------------------------------------------------------------------

void TForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (OnPaint)
        OnPaint(this);
}

void TForm::DemandAttention() {
    QApplication::alert(this, 0);
}

void TForm::Close() {
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    if (m_modalLoop) {
        m_modalResult = 2;
        requestModalEnd();
        return;
    }
    hide();
}

void TForm::closeEvent(QCloseEvent* event) {
    // A close from outside (the window manager) is taken as our own Close.
    event->ignore();
    Close();
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const bool nowMin = windowState() & Qt::WindowMinimized;
    const bool wasMin = old & Qt::WindowMinimized;
    // The program is minimised or not as a whole.
    if (wasMin && !nowMin && Application->Minimized())
        Application->Restore();
    else if (nowMin && !wasMin && !Application->Minimized() && isVisible())
        Application->Minimize();
}

// ---- showing ---------------------------------------------------------------------------------

void TForm::FocusFirstControl() {
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !w->isVisibleTo(this) || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // A focused button shows its hover look, so the focus goes to no button until Tab
        // moves it there.
        if (dynamic_cast<TMouseNotify*>(w))
            continue;
        w->setFocus(Qt::TabFocusReason);
        // Only a one-line box offers its text for replacing. A box of several lines keeps its
        // text unselected: a message would otherwise show highlighted and go with the first key.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            spin->selectAll();
        return;
    }
    // A window of buttons only keeps the focus itself: Qt would hand it to the first button
    // when the window becomes active, and light it up. The first Tab reaches that button.
    setFocus(Qt::OtherFocusReason);
}

void TForm::Show() {
    if (Application->Terminated())
        return;
    if (Application->Minimized())
        Application->Restore();
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    show();
    raise();
    activateWindow();
    FocusFirstControl();
}

int TForm::ShowModal() {
    if (Application->Terminated() || m_modalLoop)
        return 2;
    if (Application->Minimized())
        Application->Restore();
    m_modalResult = 0;
    m_endPending = false;

    TForm* main = Application->MainForm();
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide();
    // Modal to the main window only: a window shown modelessly meanwhile stays usable.
    setWindowModality(Qt::WindowModal);
    if (main && main != this) {
        winId();
        main->winId();
        windowHandle()->setTransientParent(main->windowHandle());
    }
    show();
    raise();
    activateWindow();
    FocusFirstControl();

    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;

    hide();
    setWindowModality(Qt::NonModal);
    if (windowHandle())
        windowHandle()->setTransientParent(nullptr);
    if (main && main != this && main->isVisible())
        main->activateWindow();
    return m_modalResult;
}

void TForm::SetModalResult(int result) {
    m_modalResult = result;
    if (result != 0 && m_modalLoop)
        requestModalEnd();
}

void TForm::requestModalEnd() {
    if (m_endPending)
        return;
    m_endPending = true;
    // The loop ends once the handler that asked has returned, with the result standing then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_endPending = false;
            if (m_modalLoop && (m_modalResult != 0 || Application->Terminated()))
                m_modalLoop->exit();
        },
        Qt::QueuedConnection);
}

// ---- moving ----------------------------------------------------------------------------------

void TForm::StartMove() {
    if (m_moving || !isVisible() || QGuiApplication::mouseButtons() == Qt::NoButton)
        return;
    // A Wayland client cannot move its own window; the compositor moves it for us.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        if (QWindow* window = windowHandle())
            window->startSystemMove();
        return;
    }
    m_moving = true;
    // From where the button went down: the pointer may have moved on before this handler ran.
    m_grabOffset = TMouseNotify::LastPressPos() - pos();
    grabMouse();
    if (!m_moveWatch) {
        // A release we never hear of (another client took the pointer) ends the move too.
        m_moveWatch = new QTimer(this);
        m_moveWatch->setInterval(100);
        connect(m_moveWatch, &QTimer::timeout, this, [this] {
            if (QGuiApplication::mouseButtons() == Qt::NoButton || !isVisible())
                endMove();
        });
    }
    m_moveWatch->start();
    QEventLoop loop;
    m_moveLoop = &loop;
    loop.exec();
    m_moveLoop = nullptr;
}

void TForm::endMove() {
    if (!m_moving)
        return;
    m_moving = false;
    if (m_moveWatch)
        m_moveWatch->stop();
    releaseMouse();
    if (m_moveLoop)
        m_moveLoop->exit();
}

QPoint TForm::snapped(QPoint p) const {
    if (!m_screenSnap)
        return p;
    QScreen* screen = this->screen();
    if (!screen)
        return p;
    const QRect avail = screen->availableGeometry();
    const int availRight = avail.x() + avail.width();
    const int availBottom = avail.y() + avail.height();
    if (std::abs(p.x() - avail.x()) < SnapBuffer)
        p.setX(avail.x());
    else if (std::abs(availRight - (p.x() + width())) < SnapBuffer)
        p.setX(availRight - width());
    if (std::abs(p.y() - avail.y()) < SnapBuffer)
        p.setY(avail.y());
    else if (std::abs(availBottom - (p.y() + height())) < SnapBuffer)
        p.setY(availBottom - height());
    return p;
}

void TForm::followPointer(QPoint global) {
    const QPoint target = snapped(global - m_grabOffset);
    if (target != pos())
        move(target);
}

void TForm::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void TForm::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void TForm::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!m_moving)
        return;
    if (event->buttons() == Qt::NoButton) {
        endMove();
        return;
    }
    followPointer(event->globalPosition().toPoint());
}

void TForm::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (m_moving && event->buttons() == Qt::NoButton) {
        followPointer(event->globalPosition().toPoint());
        endMove();
    }
}
