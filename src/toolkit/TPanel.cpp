/*
 * Draws a panel of one colour inside a lowered edge (shadow above and left, light below and right)
 * and keeps every mouse event to itself.
 */
#include "toolkit/TPanel.h"

#include "toolkit/Edges.h"

#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(QWidget* parent, const QString& name)
    : QWidget(parent) {
    setObjectName(name);
    // Painted in full every time, so what lies beneath never needs to repaint with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetColor(TColor c) {
    m_color = c & 0xFFFFFF;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(m_color));
    DrawEdges(p, rect(), ToQColor(EdgeShadow), ToQColor(EdgeLight));
}

// Each accepted mouse event goes no further up to the parent.
void TPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void TPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void TPanel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
