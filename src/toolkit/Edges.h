#pragma once

#include "toolkit/Colors.h"

#include <QColor>
#include <QRect>

class QPainter;

// The one-pixel edges of panels, buttons and frames: the top and left edge in one colour, then
// the bottom and right edge in another, around the pixels of `pixels` (its last row and column
// included). Drawn as filled rectangles, not lines, so that on a scaled screen every edge covers
// exactly its scaled pixels.
void DrawEdges(QPainter& p, const QRect& pixels, const QColor& topLeft, const QColor& bottomRight);

// The bevel's two colours: the lit edge and the shaded one.
inline constexpr TColor EdgeLight = 0xFFFFFF;
inline constexpr TColor EdgeShadow = 0x808080;
