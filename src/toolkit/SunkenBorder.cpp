#include "toolkit/SunkenBorder.h"

#include <QFrame>
#include <QPainter>
#include <QRect>

namespace {
const QColor OuterShadow(128, 128, 128);
const QColor OuterLight(255, 255, 255);
const QColor InnerShadow(64, 64, 64);
const QColor InnerLight(212, 208, 200);
} // namespace

void PaintSunkenBorder(QPainter& painter, const QRect& rect) {
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Light lines own the corners they share with the shadow lines: bottom-left and top-right.
    painter.fillRect(QRect(QPoint(l, t), QPoint(r - 1, t)), OuterShadow);
    painter.fillRect(QRect(QPoint(l, t), QPoint(l, b - 1)), OuterShadow);
    painter.fillRect(QRect(QPoint(l, b), QPoint(r, b)), OuterLight);
    painter.fillRect(QRect(QPoint(r, t), QPoint(r, b)), OuterLight);
    painter.fillRect(QRect(QPoint(l + 1, t + 1), QPoint(r - 2, t + 1)), InnerShadow);
    painter.fillRect(QRect(QPoint(l + 1, t + 1), QPoint(l + 1, b - 2)), InnerShadow);
    painter.fillRect(QRect(QPoint(l + 1, b - 1), QPoint(r - 1, b - 1)), InnerLight);
    painter.fillRect(QRect(QPoint(r - 1, t + 1), QPoint(r - 1, b - 1)), InnerLight);
    painter.restore();
}

void UseSunkenBorder(QFrame* frame) {
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(SunkenBorderWidth);
}

void PaintSunkenBorder(QWidget* widget) {
    QPainter painter(widget);
    PaintSunkenBorder(painter, widget->rect());
}
