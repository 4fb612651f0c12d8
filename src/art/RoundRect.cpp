/*
 * Traces the corner ellipse with an integer error-term stepper and records the left inset for each
 * row it reaches. It then copies those insets onto the top and bottom rows, and the rows between
 * keep 0.
 */
#include "art/RoundRect.h"

#include <algorithm>
#include <cstdlib>

namespace art {

std::vector<int> roundRectInsets(int width, int height, int ellipseW, int ellipseH) {
    if (width <= 0 || height <= 0)
        return {};
    // Negative sizes count as positive and are clamped to the shape, so a 60-high corner on a
    // 40-row shape uses 40.
    ellipseW = std::min(width, std::abs(ellipseW));
    ellipseH = std::min(height, std::abs(ellipseH));
    std::vector<int> rows(std::size_t(height), 0);
    if (ellipseW < 2 || ellipseH < 2)
        return rows;

    // The corner's left inset for each row of the upper half of the ellipse, stepping along its
    // outline pixel by pixel with an integer error term.
    const int half = ellipseH / 2;
    std::vector<int> inset(std::size_t(ellipseH) + 1, 0);
    // The terms are 64-bit because 4 * a * b * b already exceeds int range when a and b are about
    // 1000.
    const long long a = ellipseW - 1;
    const long long b = ellipseH - 1;
    const long long b1 = b & 1;
    long long dx = 4 * (1 - a) * b * b;
    long long dy = 4 * (b1 + 1) * a * a;
    long long err = dx + dy + b1 * a * a;
    int x = 0;
    int y = half;
    while (x <= ellipseW / 2) {
        const long long e2 = 2 * err;
        if (e2 >= dx) {
            ++x;
            dx += 8 * b * b;
            err += dx;
        }
        if (e2 <= dy) {
            ++y;
            dy += 8 * a * a;
            err += dy;
            if (y <= ellipseH)
                inset[std::size_t(y)] = x;
        }
    }
    // Example: height 227 and ellipseH 60 give half 30, so rows 0-29 and 197-226 get insets and
    // rows 30-196 stay 0.
    for (int i = 0; i < height; ++i) {
        if (i < half)
            rows[std::size_t(i)] = inset[std::size_t(ellipseH - 1 - i)];
        else if (height - 1 - i < half)
            rows[std::size_t(i)] = inset[std::size_t(ellipseH - 1 - (height - 1 - i))];
    }
    return rows;
}

} // namespace art
