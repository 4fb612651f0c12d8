#include "Slab.h"

#include "art/RoundRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

namespace {

constexpr double kFace = 173;
constexpr double kLightEdge = 250;
constexpr double kDarkEdge = 66;
constexpr int kOutline = 44;

class Shape {
public:
    explicit Shape(QSize client)
        : m_width(client.width() - 1)
        , m_height(client.height() - 1)
        , m_insets(art::roundRectInsets(m_width, m_height, kCornerEllipse, kCornerEllipse)) {}

    bool contains(int x, int y) const {
        if (y < 0 || y >= int(m_insets.size()))
            return false;
        const int in = m_insets[std::size_t(y)];
        return x >= in && x < m_width - in;
    }
    int width() const { return m_width; }
    int height() const { return int(m_insets.size()); }

private:
    int m_width;
    int m_height;
    std::vector<int> m_insets;
};

struct Point {
    int x, y;
};

// The pixels just outside the shape (beside one of its pixels), row by row, so that a search
// for the nearest one looks at nearby rows only.
std::vector<std::vector<Point>> rimByRow(const Shape& shape) {
    std::vector<std::vector<Point>> rows(std::size_t(shape.height() + 2));
    for (int y = -1; y <= shape.height(); ++y) {
        for (int x = -1; x <= shape.width(); ++x) {
            if (shape.contains(x, y))
                continue;
            if (shape.contains(x - 1, y) || shape.contains(x + 1, y) || shape.contains(x, y - 1) ||
                shape.contains(x, y + 1))
                rows[std::size_t(y + 1)].push_back({x, y});
        }
    }
    return rows;
}

} // namespace

QImage slab(QSize clientSize, int bevel) {
    QImage out(clientSize, QImage::Format_RGB32);
    out.fill(qRgb(255, 255, 255));
    const Shape shape(clientSize);
    const std::vector<std::vector<Point>> rim = rimByRow(shape);
    const int reach = bevel + 2;
    const int corner = kCornerEllipse / 2 + reach;
    for (int py = 0; py < shape.height(); ++py) {
        for (int px = 0; px < shape.width(); ++px) {
            if (!shape.contains(px, py))
                continue;
            const bool nearSide =
                std::min({px, py, shape.width() - 1 - px, shape.height() - 1 - py}) < reach;
            const bool inCorner = (px < corner || px >= shape.width() - corner) &&
                                  (py < corner || py >= shape.height() - corner);
            int grey = int(kFace);
            if (nearSide || inCorner) {
                // The nearest pixel outside gives the depth and, seen from here, the way out.
                double best = 1e9;
                Point nearest{px, py};
                for (int y = std::max(-1, py - reach); y <= std::min(shape.height(), py + reach);
                     ++y) {
                    for (const Point& p : rim[std::size_t(y + 1)]) {
                        const double d = std::hypot(p.x - px, p.y - py);
                        if (d < best) {
                            best = d;
                            nearest = p;
                        }
                    }
                }
                // Pixel centres: beside the outside is 1 away, diagonally beside it about 1.4;
                // both are outline, so the outline has no gaps where the edge steps.
                const double depth = best - 0.5;
                if (depth < 1) {
                    grey = kOutline;
                } else if (depth < 1 + bevel) {
                    // The way out, from the centre of the corner's curve, or straight out
                    // along a side: it turns smoothly round each corner, where the steps of the
                    // outline would streak the light.
                    const double r = kCornerEllipse / 2.0;
                    const double vx = px + 0.5 - std::clamp(px + 0.5, r, shape.width() - r);
                    const double vy = py + 0.5 - std::clamp(py + 0.5, r, shape.height() - r);
                    const double len = std::hypot(vx, vy);
                    const double nx = len > 0 ? vx / len : (nearest.x - px) / best;
                    const double ny = len > 0 ? vy / len : (nearest.y - py) / best;
                    // The light falls from the upper left.
                    const double light = (-nx - ny) / (std::abs(nx) + std::abs(ny));
                    const double edge = light >= 0 ? kFace + light * (kLightEdge - kFace)
                                                   : kFace - light * (kDarkEdge - kFace);
                    const double t = (depth - 1) / bevel;
                    grey = int(std::lround(edge + (kFace - edge) * t));
                }
            }
            out.setPixel(px, py, qRgb(grey, grey, grey));
        }
    }
    return out;
}

} // namespace artgen
