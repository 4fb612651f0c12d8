// Every edit box, memo and rich edit wears the same sunken two-pixel border, drawn by us in fixed
// colours whatever the field's own colours, focus or text; the text keeps inside it.
#include "toolkit/SunkenBorder.h"
#include "toolkit/TEdit.h"
#include "toolkit/TMemo.h"
#include "toolkit/TRichEdit.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QRgb OuterShadow = qRgb(128, 128, 128);
const QRgb OuterLight = qRgb(255, 255, 255);
const QRgb InnerShadow = qRgb(64, 64, 64);
const QRgb InnerLight = qRgb(212, 208, 200);

// The first pixel on the border that is not as it should be, or an empty text.
std::string borderFault(const QImage& img) {
    const int r = img.width() - 1, b = img.height() - 1;
    struct Expect {
        QPoint at;
        QRgb colour;
    };
    std::vector<Expect> expected;
    for (int x = 0; x <= r; ++x) {
        expected.push_back({{x, 0}, x < r ? OuterShadow : OuterLight});
        expected.push_back({{x, b}, OuterLight});
        if (x >= 1 && x <= r - 1) {
            expected.push_back({{x, 1}, x < r - 1 ? InnerShadow : InnerLight});
            expected.push_back({{x, b - 1}, InnerLight});
        }
    }
    for (int y = 0; y <= b; ++y) {
        expected.push_back({{0, y}, y < b ? OuterShadow : OuterLight});
        expected.push_back({{r, y}, OuterLight});
        if (y >= 1 && y <= b - 1) {
            expected.push_back({{1, y}, y < b - 1 ? InnerShadow : InnerLight});
            expected.push_back({{r - 1, y}, InnerLight});
        }
    }
    for (const Expect& e : expected) {
        const QRgb got = img.pixel(e.at) | 0xFF000000;
        if (got != e.colour)
            return QString("%1,%2 is %3, not %4")
                .arg(e.at.x())
                .arg(e.at.y())
                .arg(got & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                .arg(e.colour & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                .toStdString();
    }
    return {};
}

template <class T> QWidget* field(QWidget* parent, const char* name, const char* text) {
    auto* f = new T(parent, name);
    f->SetColors(0xFFFF00, 0x000000); // aqua on black, as the dialogs have them
    f->SetText(text);
    return f;
}

struct Field {
    const char* kind;
    QWidget* (*make)(QWidget* parent);
};

const Field kFields[] = {
    {"edit box",
     [](QWidget* p) {
         return field<TEdit>(p, "Edit1", "Wide WWWWWWWWWWWWWWWWWWWWWWWWWWWWW text");
     }},
    {"memo",
     [](QWidget* p) {
         return field<TMemo>(p, "Memo1", "one\r\ntwo\r\nthree\r\nfour\r\nfive");
     }},
    {"rich edit",
     [](QWidget* p) {
         return field<TRichEdit>(p, "RichEdit1",
                                 "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\r\n2\r\n3\r\n4");
     }},
};

TEST(SunkenBorder, EveryTextFieldWearsItWithFocusAndTextToo) {
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.kind);
        QWidget window;
        window.resize(200, 100);
        QWidget* f = field.make(&window);
        f->setGeometry(10, 10, 150, 60);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(borderFault(f->grab().toImage()), "") << "unfocused";
        f->setFocus();
        QTest::keyClicks(f, "WWWW");
        EXPECT_EQ(borderFault(f->grab().toImage()), "") << "focused, after typing";
        // What shows the text lies inside the border.
        const QRect inside = f->rect().adjusted(SunkenBorderWidth, SunkenBorderWidth,
                                                -SunkenBorderWidth, -SunkenBorderWidth);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(f)) {
            EXPECT_TRUE(inside.contains(area->viewport()->geometry()));
        } else {
            // The caret, at the end of a text too long for the box, is still inside.
            const QRect caret = f->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_TRUE(inside.contains(caret.center()));
            EXPECT_GE(caret.top(), inside.top());
            EXPECT_LE(caret.bottom(), inside.bottom());
        }
    }
}

TEST(SunkenBorder, PainterDrawsTwoLinesOnEachSide) {
    QImage img(6, 5, QImage::Format_RGB32);
    img.fill(Qt::red);
    QPainter p(&img);
    PaintSunkenBorder(p, img.rect());
    p.end();
    EXPECT_EQ(borderFault(img), "");
    EXPECT_EQ(img.pixel(2, 2), qRgb(255, 0, 0)) << "the inside is left alone";
}

} // namespace
