/*
 * Draws a one-pixel bevel as four filled strips. The bottom and right strips are painted last, so
 * the top-right and bottom-left corners take the bottomRight colour.
 */
#include "toolkit/Edges.h"

#include <QPainter>

void DrawEdges(QPainter& p, const QRect& pixels, const QColor& topLeft, const QColor& bottomRight) {
    if (pixels.isEmpty())
        return;
    const int x = pixels.x();
    const int y = pixels.y();
    const int w = pixels.width();
    const int h = pixels.height();
    p.fillRect(x, y, w, 1, topLeft);
    p.fillRect(x, y, 1, h, topLeft);
    p.fillRect(x, y + h - 1, w, 1, bottomRight);
    p.fillRect(x + w - 1, y, 1, h, bottomRight);
}
