#include "Icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace artgen {

namespace {

const QColor kRed(255, 24, 16);
const QColor kCyan(0, 255, 255);

// The shapes are laid out on a 48-unit grid; every edge is rounded to a whole pixel of the size
// being drawn, and nothing is blended, so each size is sharp on its own pixels.
class Grid {
public:
    explicit Grid(int size)
        : m_scale(size / 48.0) {}
    int at(double units) const { return int(std::lround(units * m_scale)); }
    // At least one pixel.
    int span(double units) const { return std::max(1, at(units)); }
    QRect rect(double x, double y, double w, double h) const {
        const int left = at(x), top = at(y);
        return QRect(left, top, at(x + w) - left, at(y + h) - top);
    }
    double radius(double units) const { return units * m_scale; }

private:
    double m_scale;
};

// A seven-segment zero: a ring of strokes t thick. Thick enough strokes are cut into segments
// with their corners and the middle of each side left dark, as on the display itself.
void drawZero(QPainter& p, int x, int y, int w, int h, int t) {
    p.setBrush(kRed);
    if (t == 1) {
        p.drawRect(QRect(x, y, w, 1));
        p.drawRect(QRect(x, y + h - 1, w, 1));
        p.drawRect(QRect(x, y, 1, h));
        p.drawRect(QRect(x + w - 1, y, 1, h));
        return;
    }
    const int gap = std::max(1, t / 2);
    const int side = (h - 2 * t - gap) / 2;
    p.drawRect(QRect(x + t, y, w - 2 * t, t));
    p.drawRect(QRect(x + t, y + h - t, w - 2 * t, t));
    for (int column : {x, x + w - t}) {
        p.drawRect(QRect(column, y + t, t, side));
        p.drawRect(QRect(column, y + h - t - side, t, side));
    }
}

void drawIcon(QPainter& p, int size) {
    const Grid g(size);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    QLinearGradient blue(0, g.at(3), 0, g.at(46));
    blue.setColorAt(0.0, QColor(130, 190, 255));
    blue.setColorAt(0.5, QColor(30, 100, 220));
    blue.setColorAt(1.0, QColor(10, 40, 130));
    const QColor rim(8, 28, 90);

    // Base: a neck and a foot under the frame.
    p.setBrush(rim);
    p.drawRoundedRect(g.rect(9, 38, 30, 8), g.radius(3), g.radius(3));
    p.drawRect(g.rect(18, 34, 12, 6));
    p.setBrush(blue);
    p.drawRoundedRect(g.rect(10, 39, 28, 6), g.radius(2.5), g.radius(2.5));
    p.drawRect(g.rect(19, 35, 10, 5));

    // Frame with a gloss over its upper half.
    p.setBrush(rim);
    p.drawRoundedRect(g.rect(1, 3, 46, 34), g.radius(6), g.radius(6));
    p.setBrush(blue);
    p.drawRoundedRect(g.rect(2, 4, 44, 32), g.radius(5), g.radius(5));
    p.setBrush(QColor(255, 255, 255, 80));
    p.drawRoundedRect(g.rect(3, 4.5, 42, 13), g.radius(4.5), g.radius(4.5));

    // Screen.
    const QRect screen = g.rect(5, 7, 38, 26);
    p.setBrush(Qt::black);
    p.drawRect(screen);

    const int t = g.span(1.8);
    const int pairGap = g.span(1.5);
    const int dot = g.span(2);
    const int dotGap = g.span(1.5);
    int digitW = std::min(g.at(7), (screen.width() - 2 - 2 * pairGap - 2 * dotGap - dot) / 4);
    int digitH = g.at(13);
    if (size <= 16) {
        digitW = 4;
        digitH = screen.height() - 2;
    }
    // Thin rings get an odd height, so the colon's dots sit one row off the middle each way.
    if (t == 1 && digitH % 2 == 0)
        --digitH;
    const int top = screen.top() + (screen.height() - digitH) / 2;
    if (size <= 16) {
        // Too small for a legible 00:00 and its dashed lines: two zeros say what it is.
        const int gap = 2;
        const int left = screen.left() + (screen.width() - 2 * digitW - gap) / 2;
        drawZero(p, left, top, digitW, digitH, 1);
        drawZero(p, left + digitW + gap, top, digitW, digitH, 1);
        return;
    }

    // 00:00
    const int width = 4 * digitW + 2 * pairGap + 2 * dotGap + dot;
    int x = screen.left() + (screen.width() - width) / 2;
    for (int k = 0; k < 4; ++k) {
        drawZero(p, x, top, digitW, digitH, t);
        x += digitW + (k == 1 ? dotGap : pairGap);
        if (k == 1) {
            p.setBrush(kRed);
            p.drawRect(QRect(x, top + digitH / 3 - dot / 2, dot, dot));
            p.drawRect(QRect(x, top + digitH - 1 - digitH / 3 - (dot - 1) / 2, dot, dot));
            x += dot + dotGap;
        }
    }

    // Dashed cyan lines above and below the digits, halfway to the screen's edge.
    p.setBrush(kCyan);
    const int dashH = g.span(1.5);
    const int dashW = g.span(2.5);
    const int step = dashW + g.span(2);
    const int margin = screen.left() + (screen.width() - width) / 2;
    const int above = screen.top() + (top - screen.top() - dashH) / 2;
    const int below = top + digitH + (screen.bottom() + 1 - (top + digitH) - dashH + 1) / 2;
    for (int y : {above, below})
        for (int dx = margin; dx + dashW <= margin + width; dx += step)
            p.drawRect(QRect(dx, y, dashW, dashH));
}

QImage render(int size) {
    QImage canvas(size, size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    drawIcon(p, size);
    p.end();
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

void put8(QByteArray& out, int v) {
    out.append(char(v & 0xFF));
}
void put16(QByteArray& out, std::uint32_t v) {
    put8(out, int(v));
    put8(out, int(v >> 8));
}
void put32(QByteArray& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putInfoHeader(QByteArray& out, int size, int bits, int imageBytes, int colours) {
    put32(out, 40);
    put32(out, std::uint32_t(size));
    put32(out, std::uint32_t(size * 2)); // colour rows and mask rows
    put16(out, 1);
    put16(out, std::uint32_t(bits));
    put32(out, 0); // uncompressed
    put32(out, std::uint32_t(imageBytes));
    put32(out, 0);
    put32(out, 0);
    put32(out, std::uint32_t(colours));
    put32(out, 0);
}

// The AND mask: one bit a pixel, set where the icon is transparent, rows bottom up, each row
// padded to 32 bits.
void putMask(QByteArray& out, const std::vector<bool>& transparent, int size) {
    const int rowBytes = (size + 31) / 32 * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(rowBytes, 0);
        for (int x = 0; x < size; ++x)
            if (transparent[y * size + x])
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
}

int maskBytes(int size) {
    return (size + 31) / 32 * 4 * size;
}

QByteArray paletteImage(int size) {
    const QImage img = render(size);
    std::vector<bool> transparent(size * size);
    std::vector<QRgb> colours(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb px = img.pixel(x, y);
            transparent[y * size + x] = qAlpha(px) < 128;
            colours[y * size + x] = transparent[y * size + x] ? 0 : (px & 0xFFFFFF);
        }
    }
    // Coarsen the colours until they fit in 256 palette entries.
    std::map<QRgb, int> palette;
    for (int step = 1;; step *= 2) {
        palette.clear();
        auto q = [step](int c) {
            return std::min(255, (c / step) * step + step / 2);
        };
        for (QRgb& c : colours) {
            if (step > 1)
                c = qRgb(q(qRed(c)), q(qGreen(c)), q(qBlue(c))) & 0xFFFFFF;
            palette.emplace(c, 0);
        }
        if (palette.size() <= 256)
            break;
    }
    int index = 0;
    for (auto& entry : palette)
        entry.second = index++;

    QByteArray out;
    putInfoHeader(out, size, 8, size * size + maskBytes(size), 256);
    for (const auto& entry : palette) {
        put8(out, qBlue(entry.first));
        put8(out, qGreen(entry.first));
        put8(out, qRed(entry.first));
        put8(out, 0);
    }
    for (int i = int(palette.size()); i < 256; ++i)
        put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            put8(out, palette[colours[y * size + x]]);
    putMask(out, transparent, size);
    return out;
}

QByteArray trueColourImage(int size) {
    const QImage img = render(size);
    std::vector<bool> transparent(size * size);
    QByteArray out;
    putInfoHeader(out, size, 32, size * size * 4 + maskBytes(size), 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb px = img.pixel(x, y);
            transparent[y * size + x] = qAlpha(px) == 0;
            put8(out, qBlue(px));
            put8(out, qGreen(px));
            put8(out, qRed(px));
            put8(out, qAlpha(px));
        }
    }
    putMask(out, transparent, size);
    return out;
}

} // namespace

QImage iconRendering(int size) {
    return render(size);
}

QByteArray iconFile() {
    struct Image {
        int size;
        int bits;
        QByteArray bytes;
    };
    std::vector<Image> images;
    for (int size : {48, 32, 24, 16})
        images.push_back({size, 8, paletteImage(size)});
    for (int size : {32, 24, 16})
        images.push_back({size, 32, trueColourImage(size)});

    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, std::uint32_t(images.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const Image& i : images) {
        put8(out, i.size);
        put8(out, i.size);
        put8(out, 0); // 256 colours or more
        put8(out, 0);
        put16(out, 1);
        put16(out, std::uint32_t(i.bits));
        put32(out, std::uint32_t(i.bytes.size()));
        put32(out, offset);
        offset += std::uint32_t(i.bytes.size());
    }
    for (const Image& i : images)
        out.append(i.bytes);
    return out;
}

} // namespace artgen
