#pragma once

#include <vector>

// The rounded rectangle that cuts every window to shape, row by row, as the windows' region is
// built: width x height pixels (the right and bottom edges of the bounds already left out) with
// corner ellipses of ellipseW x ellipseH. The backgrounds are drawn to the very same rows, so the
// outline they draw is what lies along the window's edge.
namespace art {

// For each of the height rows, how many pixels the shape leaves out on the left; the right side
// leaves out as many. Empty for a shape with no rows or no columns.
std::vector<int> roundRectInsets(int width, int height, int ellipseW, int ellipseH);

} // namespace art
