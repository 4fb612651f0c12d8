#pragma once

class QPainter;
class QRect;

// The sunken two-pixel border that every edit box, memo and rich edit wears, in fixed colours:
// the outer line dark grey at the top and left and white at the bottom and right, the inner line
// darker at the top and left and pale at the bottom and right. We draw it ourselves, square and
// the same on every desktop, so the boxes show on the black panels as on the grey face.
constexpr int SunkenBorderWidth = 2;

// Draws the border along the inside of `rect`.
void PaintSunkenBorder(QPainter& painter, const QRect& rect);

class QFrame;
class QWidget;

// Gives a memo or rich edit a plain frame as wide as the border, so its text and scroll bar lie
// inside it; the widget then calls PaintSunkenBorder(widget) after each of its own paints.
void UseSunkenBorder(QFrame* frame);
// Draws the border along the widget's edge, over whatever the widget painted there.
void PaintSunkenBorder(QWidget* widget);
