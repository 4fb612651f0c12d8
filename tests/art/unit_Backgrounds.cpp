// The window backgrounds: baseline 4:2:0 JPEG at their windows' client sizes, decoded as the
// program decodes them, showing the bevelled grey slab with its dark outline along the window's
// rounded shape and white outside it.
#include "art/Art.h"
#include "toolkit/Jpeg.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <iterator>

namespace {

struct Frame {
    int marker = 0; // the start-of-frame marker found, 0xC0 for baseline
    int width = 0;
    int height = 0;
    std::vector<int> sampling; // per component, horizontal << 4 | vertical
};

// Walks the marker segments up to the first start-of-frame.
Frame readFrame(const QByteArray& jpeg) {
    Frame f;
    auto byte = [&](qsizetype i) {
        return i < jpeg.size() ? static_cast<unsigned char>(jpeg[i]) : 0;
    };
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return f;
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && byte(i) == 0xFF) {
        const int marker = byte(i + 1);
        const int length = byte(i + 2) << 8 | byte(i + 3);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            f.marker = marker;
            f.height = byte(i + 5) << 8 | byte(i + 6);
            f.width = byte(i + 7) << 8 | byte(i + 8);
            const int components = byte(i + 9);
            for (int c = 0; c < components; ++c)
                f.sampling.push_back(byte(i + 11 + 3 * c));
            return f;
        }
        i += 2 + length;
    }
    return f;
}

struct Background {
    const char* name;
    int width;
    int height;
    int slabHeight;
    int bevel;
};

// Each picture is its window's client size; the slab fills the window's shape, which leaves out
// the right column and the bottom row.
const Background kBackgrounds[] = {
    {"Form1.Image1.jpg", 351, 347, 346, 17},
    {"frmActions.Image1.jpg", 350, 474, 473, 17},
    {"frmSetTime.Image1.jpg", 351, 227, 226, 17},
    {"frmMsg.Image1.jpg", 599, 101, 100, 8},
};

TEST(Backgrounds, BaselineJpegWithFourTwoZeroSampling) {
    for (const Background& b : kBackgrounds) {
        SCOPED_TRACE(b.name);
        const Frame f = readFrame(art::data(QString::fromLatin1(b.name)));
        EXPECT_EQ(f.marker, 0xC0);
        EXPECT_EQ(f.width, b.width);
        EXPECT_EQ(f.height, b.height);
        EXPECT_EQ(f.sampling, (std::vector<int>{0x22, 0x11, 0x11}));
    }
}

int grey(const QImage& img, int x, int y) {
    return qGray(img.pixel(x, y));
}

TEST(Backgrounds, ShowABevelledSlabOnWhite) {
    for (const Background& b : kBackgrounds) {
        SCOPED_TRACE(b.name);
        const QImage img = DecodeJpeg(art::data(QString::fromLatin1(b.name)));
        ASSERT_EQ(img.size(), QSize(b.width, b.height));
        const int midX = b.width / 2, midY = b.slabHeight / 2;
        const QRgb face = img.pixel(midX, midY);
        EXPECT_NEAR(qRed(face), 173, 3);
        EXPECT_NEAR(qGreen(face), 173, 3);
        EXPECT_NEAR(qBlue(face), 173, 3);
        const int in = b.bevel / 4 + 1; // well inside the bevel, past the outline
        EXPECT_GT(grey(img, midX, in), 215) << "light top edge";
        EXPECT_GT(grey(img, in, midY), 215) << "light left edge";
        EXPECT_LT(grey(img, midX, b.slabHeight - 1 - in), 110) << "dark bottom edge";
        EXPECT_LT(grey(img, b.width - 1 - in, midY), 110) << "dark right edge";
        EXPECT_LT(grey(img, midX, b.slabHeight - 1), 90) << "dark outline";
        EXPECT_NEAR(grey(img, midX, b.bevel + 4), 173, 6) << "bevel ends about where stated";
        EXPECT_GT(grey(img, 0, 0), 240) << "white outside the rounded corner";
        EXPECT_GT(grey(img, b.width - 1, b.slabHeight - 1), 240);
        for (int y = b.slabHeight; y < b.height; ++y)
            EXPECT_GT(grey(img, midX, y), 240) << "white row " << y;
    }
}

// The left insets of the window shape's top rows (60 x 60 corner ellipses); the bottom rows
// mirror them and the right side mirrors the left.
const int kInsets[] = {25, 21, 18, 16, 14, 13, 12, 10, 9, 8, 7, 7, 6,
                       5,  4,  4,  3,  3,  2,  2,  2,  1, 1, 1, 1};

int inset(int row, int rows) {
    const int edge = std::min(row, rows - 1 - row);
    return edge < int(std::size(kInsets)) ? kInsets[edge] : 0;
}

// The outline is drawn at grey 44. Against the white outside, the JPEG's quantised blocks blur it
// a little (4:2:0 only halves the colour, and these pictures have none, so it is the brightness
// that blurs): an outline pixel may decode up to this much lighter.
constexpr int kOutlineGrey = 44;
constexpr int kJpegTolerance = 16;

bool outline(const QImage& img, int x, int y) {
    return grey(img, x, y) <= kOutlineGrey + kJpegTolerance;
}

TEST(Backgrounds, OutlineRunsAlongEveryEdgeOfTheWindowShape) {
    for (const Background& b : kBackgrounds) {
        SCOPED_TRACE(b.name);
        const QImage img = DecodeJpeg(art::data(QString::fromLatin1(b.name)));
        ASSERT_EQ(img.size(), QSize(b.width, b.height));
        const int w = b.width - 1, h = b.slabHeight;
        int faults = 0;
        auto expectOutline = [&](int x, int y, const char* side) {
            if (!outline(img, x, y) && ++faults <= 5)
                ADD_FAILURE() << side << " edge at " << x << "," << y << " is grey "
                              << grey(img, x, y);
        };
        // The outermost pixel of every row and every column of the shape, corners included.
        for (int y = 0; y < h; ++y) {
            expectOutline(inset(y, h), y, "left");
            expectOutline(w - 1 - inset(y, h), y, "right");
        }
        for (int x = 0; x < w; ++x) {
            int top = 0;
            while (inset(top, h) > std::min(x, w - 1 - x))
                ++top;
            expectOutline(x, top, "top");
            expectOutline(x, h - 1 - top, "bottom");
        }
        EXPECT_EQ(faults, 0);
        // One pixel wide, the same on all four sides: the next pixel in is bevel.
        const int midX = w / 2, midY = h / 2;
        EXPECT_GT(grey(img, midX, 2), 200) << "top";
        EXPECT_GT(grey(img, 2, midY), 200) << "left";
        EXPECT_GT(grey(img, midX, h - 3), kOutlineGrey + 10) << "bottom";
        EXPECT_GT(grey(img, w - 3, midY), kOutlineGrey + 10) << "right";
        // Outside the shape (hidden by it) the picture is white.
        EXPECT_GT(grey(img, b.width - 1, midY), 240);
        EXPECT_GT(grey(img, midX, b.height - 1), 240);
    }
}

TEST(Backgrounds, BevelFollowsTheCornerCurves) {
    // Halfway round each corner, at the middle of the bevel: light at the top left, dark at the
    // bottom right, in between at the other two; never the flat face or the outline.
    for (const Background& b : kBackgrounds) {
        SCOPED_TRACE(b.name);
        const QImage img = DecodeJpeg(art::data(QString::fromLatin1(b.name)));
        const int w = b.width - 1, h = b.slabHeight;
        const double r = 30, d = 1.5 + b.bevel / 2.0, diag = (r - d) / std::sqrt(2.0);
        const int nearX = int(r - diag), farX = w - 1 - nearX;
        const int nearY = int(r - diag), farY = h - 1 - nearY;
        EXPECT_GT(grey(img, nearX, nearY), 195);
        EXPECT_LT(grey(img, farX, farY), 140);
        EXPECT_GT(grey(img, nearX, nearY), grey(img, farX, nearY));
        EXPECT_GT(grey(img, farX, nearY), grey(img, farX, farY));
        EXPECT_GT(grey(img, nearX, farY), grey(img, farX, farY));
    }
}

} // namespace
