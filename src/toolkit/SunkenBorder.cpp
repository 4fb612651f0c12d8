/*
 * Paints the two-line sunken border on a painter or a widget, and sizes a frame so its contents
 * sit inside that border. The painter state is saved and restored, so the caller's antialiasing
 * setting survives.
 */
#include "toolkit/SunkenBorder.h"

#include "toolkit/Edges.h"

#include <QFrame>
#include <QPainter>
#include <QRect>

namespace {
const QColor InnerShadow(64, 64, 64);
const QColor InnerLight(212, 208, 200);
} // namespace

void PaintSunkenBorder(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The light edges own the corners they share with the shaded ones: bottom-left, top-right.
    DrawEdges(painter, rect, ToQColor(EdgeShadow), ToQColor(EdgeLight));
    // The inner line, one pixel in.
    DrawEdges(painter, rect.adjusted(1, 1, -1, -1), InnerShadow, InnerLight);
    painter.restore();
}

void UseSunkenBorder(QFrame* frame) {
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A plain box this wide reserves the border's room.
    frame->setLineWidth(SunkenBorderWidth);
}

void PaintSunkenBorder(QWidget* widget) {
    QPainter painter(widget);
    PaintSunkenBorder(painter, widget->rect());
}
