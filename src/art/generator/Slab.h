#pragma once

#include <QImage>
#include <QSize>

// The windows' backgrounds: a raised grey slab with a bevel and a dark outline, drawn to the
// window's rounded shape.
namespace artgen {

// The corner ellipses of every window's shape.
constexpr int kCornerEllipse = 60;

// A picture of the window's client size. The slab fills the window's shape (the client area
// without its right column and bottom row, with round corners); the outline is the shape's own
// edge and the bevel, `bevel` pixels wide, follows it all the way round. White outside.
QImage slab(QSize clientSize, int bevel);

} // namespace artgen
