#pragma once

namespace toolkit {

// On a desktop scaled by a whole factor N, each of the program's windows shows its 96-dpi picture
// with every pixel made N x N: a component paints one device pixel per layout pixel, and that
// picture is drawn N-fold without smoothing. Text then keeps its 96-dpi shape and simply doubles.
// Drawn by Qt at N times the size it would not: "MS Sans Serif" has bitmap strikes only, none
// for 22 pixels, and a hinted face rounds its advances differently at each size, so a line would
// not keep its length.
//
// Installs this for the program's windows (not for the toolkit's file dialogs) when the
// application's factor is above 1; at 96 dpi it does nothing. Call once the Qt application exists.
void PaintInLayoutPixels();

} // namespace toolkit
