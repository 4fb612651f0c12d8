// Button pictures and image lists: sizes, key colours, the grey-glyph rule that the hover
// recolouring relies on, and the equalities between lists and the buttons they restore.
#include "art/Art.h"

#include <gtest/gtest.h>

namespace {

// Compared as whole QRgb values with alpha 0xFF, which is what pixel() returns for the RGB32
// pictures checked here. Pure red must never appear in a picture, so filling a copy with it gives
// a colour the embedded picture cannot already hold.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kPureRed = 0xFFFF0000;

struct PictureCase {
    const char* name;
    int width;
    int height;
    // Taken from the bottom-left corner because that pixel decides which colour the picture treats
    // as transparent.
    QRgb key;    // bottom-left pixel, the transparent colour
    // Zero switches pictureFault to the two-colour rule: every pixel must be black or silver, and
    // no gradient is checked.
    int lowGrey; // glyph greys lie within [lowGrey, highGrey]; 0 for the black-on-silver glyphs
    int highGrey;
};

const PictureCase kPictures[] = {
    {"Form1.HoverImage1", 48, 32, kBlack, 94, 169},
    {"Form1.HoverImage2", 48, 32, kBlack, 94, 169},
    {"Form1.HoverImage3", 48, 32, kBlack, 94, 169},
    {"Form1.HoverImage4", 48, 32, kBlack, 94, 169},
    {"Form1.HoverImage5", 48, 32, kBlack, 94, 169},
    {"Form1.HoverImage6", 48, 32, kBlack, 94, 169},
    {"Form1.HoverImage7", 48, 32, kBlack, 94, 169},
    {"Form1.HoverImage8", 48, 32, kBlack, 94, 169},
    {"Form1.HoverImage9", 12, 10, kSilver, 0, 0},
    {"Form1.HoverImage10", 12, 10, kSilver, 0, 0},
    {"CloseGlyph", 12, 10, kSilver, 0, 0},
    {"frmSetTime.SpeedButton3", 12, 10, kSilver, 0, 0},
    {"frmMsg.SpeedButton1", 12, 10, kSilver, 0, 0},
    {"frmActions.HoverImage1", 48, 32, kBlack, 94, 169},
    {"frmActions.HoverImage2", 48, 32, kBlack, 94, 169},
    {"frmActions.HoverImage3", 48, 32, kBlack, 94, 169},
    {"frmActions.HoverImage4", 24, 24, kBlack, 98, 200},
    {"frmActions.HoverImage5", 24, 24, kBlack, 98, 200},
    {"frmActions.HoverImage6", 32, 32, kBlack, 98, 165},
    {"frmActions.HoverImage7", 48, 32, kBlack, 94, 169},
    {"frmSetTime.HoverImage1", 48, 32, kBlack, 94, 169},
    {"frmSetTime.HoverImage2", 48, 32, kBlack, 94, 169},
};

// True only when all three channels are equal, so the glyph tests can read the grey from qRed
// alone.
bool isGrey(QRgb c) {
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

// Checks the picture against its case; returns a description of the first fault found.
std::string pictureFault(const QImage& img, const PictureCase& c) {
    // Checks run cheapest first, and the first fault found is returned, so a wrong format hides
    // any later size or colour faults.
    if (img.format() != QImage::Format_RGB32)
        return "not RGB32";
    if (img.width() != c.width || img.height() != c.height)
        return "wrong size";
    if (img.pixel(0, img.height() - 1) != c.key)
        return "wrong bottom-left key colour";
    // top ends as the lowest glyph grey and bottom as the highest. For a gradient from 169 down to
    // 94, the span check passes when top is at most 98 and bottom at least 165.
    int top = 255, bottom = 0, glyphPixels = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Checked before the colour rules so that pure red is reported in every kind of
            // picture, including the two-colour ones.
            if (p == kPureRed)
                return "pure red at " + std::to_string(x) + "," + std::to_string(y);
            if (c.lowGrey == 0) {
                if (p != kBlack && p != kSilver)
                    return "not black or silver";
                continue;
            }
            // Black is the key colour, so it counts as background; every other pixel must be a
            // glyph grey.
            if (p == kBlack)
                continue;
            ++glyphPixels;
            if (!isGrey(p) || qRed(p) < c.lowGrey || qRed(p) > c.highGrey)
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is no glyph grey";
            // Only the 48-wide buttons keep their glyph in columns 6 to 41, a 36-column band in
            // the middle.
            if (c.width == 48 && (x < 6 || x > 41))
                return "glyph outside the middle 36 columns";
            top = std::min(top, qRed(p));
            bottom = std::max(bottom, qRed(p));
        }
    }
    if (c.lowGrey != 0) {
        // Forty pixels is the least that counts as a drawn glyph; fewer means the picture is
        // almost all key colour.
        if (glyphPixels < 40)
            return "almost no glyph";
        // A real gradient from the top grey down to the bottom grey, not one flat shade.
        if (bottom < c.highGrey - 4 || top > c.lowGrey + 4)
            return "greys do not span the gradient";
    }
    // An empty string means no fault, which is what the tests compare against.
    return {};
}

TEST(Pictures, SizesKeyColoursAndGlyphGreys) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.name);
        const QImage img = art::picture(QString::fromLatin1(c.name));
        EXPECT_EQ(pictureFault(img, c), "");
    }
}

// Rows may not get lighter going down. Greys 169, 160, 160, 94 pass; a row of 155 after one of 150
// fails.
TEST(Pictures, GlyphGradientRunsFromTopToBottom) {
    for (const PictureCase& c : kPictures) {
        if (c.lowGrey == 0)
            continue;
        SCOPED_TRACE(c.name);
        const QImage img = art::picture(QString::fromLatin1(c.name));
        // Starts above any possible grey so that the first glyph row always passes.
        int previous = 256;
        for (int y = 0; y < img.height(); ++y) {
            int rowGrey = -1;
            for (int x = 0; x < img.width(); ++x) {
                const int g = qRed(img.pixel(x, y));
                // Grey zero is the black key. Checking red alone is enough because pictureFault
                // has already proved that every glyph pixel is grey.
                if (g == 0)
                    continue;
                if (rowGrey < 0)
                    rowGrey = g;
                EXPECT_EQ(g, rowGrey) << "one grey per row, at " << x << "," << y;
            }
            if (rowGrey >= 0) {
                EXPECT_LE(rowGrey, previous) << "row " << y;
                previous = rowGrey;
            }
        }
    }
}

TEST(Pictures, UnknownNamesAreEmpty) {
    // Unknown names, the empty name, and a list name asked for as a picture all give a null or
    // empty result rather than another entry.
    EXPECT_TRUE(art::picture(u"Form1.HoverImage11").isNull());
    EXPECT_TRUE(art::picture(u"").isNull());
    EXPECT_TRUE(art::imageList(u"Form1.ImageList4").empty());
    EXPECT_TRUE(art::data(u"Form1.Image2.jpg").isEmpty());
    EXPECT_TRUE(art::picture(u"Form1.ImageList1").isNull()) << "a list is no picture";
}

TEST(Pictures, WritingToAPictureLeavesTheEmbeddedOneAlone) {
    // picture() hands back an image that can be written to; a later fetch must still show the
    // embedded pixels.
    QImage img = art::picture(u"Form1.HoverImage4");
    img.fill(kPureRed);
    EXPECT_NE(art::picture(u"Form1.HoverImage4").pixel(24, 16), kPureRed);
}

std::vector<QPoint> blackPixels(const QImage& img) {
    std::vector<QPoint> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == kBlack)
                out.emplace_back(x, y);
    return out;
}

TEST(Pictures, MinimiseGlyphIsABarAtColumnsTwoToSevenRowsSevenAndEight) {
    const std::vector<QPoint> black = blackPixels(art::picture(u"Form1.HoverImage10"));
    // Twelve is exactly six columns by two rows, so with the bounds below every cell of the bar is
    // black and nothing else is.
    ASSERT_EQ(black.size(), 12u);
    for (QPoint p : black) {
        EXPECT_GE(p.x(), 2);
        EXPECT_LE(p.x(), 7);
        EXPECT_GE(p.y(), 7);
        EXPECT_LE(p.y(), 8);
    }
}

TEST(Pictures, CloseGlyphIsAnXOfTwoPixelStrokes) {
    const QImage img = art::picture(u"Form1.HoverImage9");
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Two diagonals, each two pixels wide, over rows 1 to 7. At row 4 the first gives x 5
            // or 6 and the second x 6 or 5, so they cross there.
            const bool inX =
                y >= 1 && y <= 7 &&
                ((x - 2 == y - 1 || x - 3 == y - 1) || (9 - x == y - 1 || 8 - x == y - 1));
            EXPECT_EQ(img.pixel(x, y), inX ? kBlack : kSilver) << x << "," << y;
        }
    }
    // The close glyph, the generic CloseGlyph and the message window's button must be one
    // identical picture.
    EXPECT_EQ(art::picture(u"CloseGlyph"), img);
    EXPECT_EQ(art::picture(u"frmMsg.SpeedButton1"), img);
}

TEST(Pictures, ClockHandsAreThinAndMeetAtTheFacesCentre) {
    // The face is centred on the point between columns 23 and 24 and rows 15 and 16.
    const QImage clock = art::picture(u"Form1.HoverImage2");
    for (QPoint centre : {QPoint(23, 15), QPoint(24, 15), QPoint(23, 16), QPoint(24, 16)})
        EXPECT_EQ(clock.pixel(centre), kBlack) << centre.x() << "," << centre.y();
    // The long hand to the right is two rows thick, with face above and below it.
    for (int x = 26; x <= 31; ++x) {
        EXPECT_EQ(clock.pixel(x, 15), kBlack) << x;
        EXPECT_EQ(clock.pixel(x, 16), kBlack) << x;
        EXPECT_NE(clock.pixel(x, 14), kBlack) << x;
        EXPECT_NE(clock.pixel(x, 17), kBlack) << x;
    }
    // The short hand runs up to the left from the centre, two pixels across in each row.
    for (int k = 1; k <= 4; ++k) {
        int black = 0;
        // Columns 13 to 23 lie on the left half of the face. Exactly two black pixels per row
        // means the hand is two pixels wide and crosses nothing else there.
        for (int x = 13; x < 24; ++x) // inside the face's left side
            black += clock.pixel(x, 15 - k) == kBlack;
        EXPECT_EQ(black, 2) << "row " << 15 - k;
        EXPECT_EQ(clock.pixel(23 - k, 15 - k), kBlack) << "row " << 15 - k;
    }
}

struct ListCase {
    const char* name;
    int count;
    int width;
    int height;
};

TEST(ImageLists, CountsAndCellSizes) {
    const ListCase cases[] = {
        {"Form1.ImageList1", 10, 13, 22},     {"Form1.ImageList2", 8, 48, 32},
        {"Form1.ImageList3", 11, 40, 74},     {"frmActions.ImageList1", 4, 32, 32},
        {"frmActions.ImageList2", 1, 24, 24}, {"frmSetTime.ImageList1", 2, 32, 32},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QImage> list = art::imageList(QString::fromLatin1(c.name));
        ASSERT_EQ(int(list.size()), c.count);
        for (const QImage& img : list) {
            EXPECT_EQ(img.size(), QSize(c.width, c.height));
            EXPECT_EQ(img.format(), QImage::Format_RGB32);
        }
    }
}

TEST(ImageLists, ButtonListImagesFollowTheGreyRule) {
    const char* lists[] = {"Form1.ImageList2", "frmActions.ImageList1", "frmSetTime.ImageList1"};
    for (const char* name : lists) {
        for (const QImage& img : art::imageList(QString::fromLatin1(name))) {
            SCOPED_TRACE(name);
            // Width and height come from the image itself, so only the key, grey and band rules
            // are tested here; CountsAndCellSizes covers the sizes.
            EXPECT_EQ(pictureFault(img, {name, img.width(), img.height(), kBlack, 94, 169}), "");
        }
    }
    const QImage folder = art::imageList(u"frmActions.ImageList2").at(0);
    EXPECT_EQ(pictureFault(folder, {"open folder", 24, 24, kBlack, 98, 200}), "");
}

TEST(ImageLists, MainCommandListHoldsEachButtonsPicture) {
    // Gives the button whose picture sits at each list index. The order differs from the button
    // numbering, so index k is not HoverImage k+1.
    const char* buttons[8] = {"Form1.HoverImage4", "Form1.HoverImage5", "Form1.HoverImage1",
                              "Form1.HoverImage3", "Form1.HoverImage2", "Form1.HoverImage6",
                              "Form1.HoverImage7", "Form1.HoverImage8"};
    const std::vector<QImage> list = art::imageList(u"Form1.ImageList2");
    ASSERT_EQ(list.size(), 8u);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(list[k], art::picture(QString::fromLatin1(buttons[k]))) << "index " << k;
    // Neighbouring entries must differ, so a list filled with one repeated picture cannot pass the
    // equality loop above.
    for (int k = 1; k < 8; ++k)
        EXPECT_NE(list[k], list[k - 1]) << "index " << k;
}

TEST(ImageLists, DialogButtonsHoldTheirListImageBetweenBlackColumns) {
    struct Case {
        const char* button;
        const char* list;
        int index;
    };
    const Case cases[] = {
        {"frmActions.HoverImage1", "frmActions.ImageList1", 0},
        {"frmActions.HoverImage2", "frmActions.ImageList1", 1},
        {"frmActions.HoverImage3", "frmActions.ImageList1", 2},
        {"frmActions.HoverImage7", "frmActions.ImageList1", 3},
        {"frmSetTime.HoverImage1", "frmSetTime.ImageList1", 0},
        {"frmSetTime.HoverImage2", "frmSetTime.ImageList1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const QImage wide = art::picture(QString::fromLatin1(c.button));
        const QImage cell = art::imageList(QString::fromLatin1(c.list)).at(c.index);
        // The 48-wide button is its 32-pixel cell centred in the width: 8 columns of black,
        // columns 8 to 39 for the cell, then 8 more of black (8 + 32 + 8 = 48).
        EXPECT_EQ(wide.copy(8, 0, 32, 32), cell);
        for (int y = 0; y < 32; ++y)
            for (int x : {0, 1, 2, 3, 4, 5, 6, 7, 40, 41, 42, 43, 44, 45, 46, 47})
                EXPECT_EQ(wide.pixel(x, y), kBlack) << x << "," << y;
    }
    // Both open-folder buttons share the single image of frmActions.ImageList2.
    EXPECT_EQ(art::picture(u"frmActions.HoverImage4"),
              art::imageList(u"frmActions.ImageList2").at(0));
    EXPECT_EQ(art::picture(u"frmActions.HoverImage5"),
              art::imageList(u"frmActions.ImageList2").at(0));
}

} // namespace
