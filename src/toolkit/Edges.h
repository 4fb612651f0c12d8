#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The one-pixel edges of panels, buttons and frames: the top and left edge in one colour, then
// the bottom and right edge in another, around the pixels of `pixels` (its last row and column
// included). Drawn as filled rectangles, not lines, so that on a scaled screen every edge covers
// exactly its scaled pixels.
void DrawEdges(QPainter& p, const QRect& pixels, const QColor& topLeft, const QColor& bottomRight);
