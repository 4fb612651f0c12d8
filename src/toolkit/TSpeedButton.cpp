/*
 * Paints a small button from a glyph and three flags (flat, hot, down) and turns mouse and key
 * input into PerformClick. A left press lowers it; while the button is held, moving keeps it
 * lowered only when the pointer is inside. A release while lowered and inside clicks. SetGlyph
 * prepares a copy of the glyph with its key colour made transparent. Hot is set and cleared
 * through CMMouseEnter and CMMouseLeave, from the tracker that InstallTracker sets up.
 */
#include "toolkit/TSpeedButton.h"

#include "toolkit/Accessible.h"
#include "toolkit/Colors.h"
#include "toolkit/Edges.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TSpeedButton::TSpeedButton(QWidget* parent, const QString& name)
    : QWidget(parent) {
    InstallAccessibility();
    setObjectName(name);
    setFocusPolicy(Qt::TabFocus);
    InstallTracker();
}

void TSpeedButton::SetFlat(bool on) {
    m_flat = on;
    update();
}

void TSpeedButton::SetGlyph(const QImage& glyph) {
    m_glyph = glyph.convertToFormat(QImage::Format_RGB32);
    m_shown = m_glyph.convertToFormat(QImage::Format_ARGB32);
    if (!m_shown.isNull()) {
        // The key colour is the bottom-left pixel without alpha; matching pixels in the ARGB copy
        // become fully transparent, while m_glyph keeps them.
        const QRgb key = m_glyph.pixel(0, m_glyph.height() - 1) & 0xFFFFFF;
        for (int y = 0; y < m_shown.height(); ++y) {
            auto* px = reinterpret_cast<QRgb*>(m_shown.scanLine(y));
            for (int x = 0; x < m_shown.width(); ++x) {
                if ((px[x] & 0xFFFFFF) == key)
                    px[x] = 0;
            }
        }
    }
    update();
}

void TSpeedButton::CMMouseEnter() {
    m_hot = true;
    update();
}

void TSpeedButton::CMMouseLeave() {
    m_hot = false;
    update();
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_flat)
        p.fillRect(rect(), ToQColor(clBtnFace));
    // A flat button gets an edge only while down or hot; down swaps the two colours so it looks
    // lowered.
    if (m_down || m_hot || !m_flat) {
        const TColor topLeft = m_down ? EdgeShadow : EdgeLight;
        const TColor bottomRight = m_down ? EdgeLight : EdgeShadow;
        DrawEdges(p, rect(), ToQColor(topLeft), ToQColor(bottomRight));
    }
    if (m_shown.isNull())
        return;
    // While pressed, the glyph moves one pixel right and down.
    const int shift = m_down ? 1 : 0;
    p.drawImage((width() - m_shown.width()) / 2 + shift, (height() - m_shown.height()) / 2 + shift,
                m_shown);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_down = true;
    update();
}

void TSpeedButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click counts as another press, so two quick clicks give two clicks.
    mousePressEvent(event);
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Held down, it shows lowered only while the pointer is on it.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_down) {
        m_down = inside;
        update();
    }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // No click if the pointer was let go outside, or was outside when last moved.
    const bool click = m_down && rect().contains(event->position().toPoint());
    m_down = false;
    update();
    if (click)
        PerformClick();
}

void TSpeedButton::keyPressEvent(QKeyEvent* event) {
    switch (ReadButtonKey(event, true)) {
    case ButtonKey::None:
        QWidget::keyPressEvent(event);
        break;
    case ButtonKey::Press:
        PerformClick();
        break;
    // Auto-repeat of a held key does nothing, so one press gives one click.
    case ButtonKey::Repeat:
        break;
    }
}

void TSpeedButton::PerformClick() {
    if (OnClick)
        OnClick(this);
}
