// The clock line in every locale the C library ships (Debian's locales-all): it reads date,
// time on the 12-hour clock with seconds, am or pm; it is laid out left to right whatever the
// script of its names; and, as rendered with the fonts of that locale's desktop, its right edge
// stays inside the display panel's edge.
#include "app/Unit1.h"
#include "support/FakeServices.h"
#include "support/Print.h"
#include "toolkit/Application.h"
#include "toolkit/Colors.h"
#include "toolkit/Edges.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using namespace testsupport;

const QDateTime kEvening(QDate(2026, 12, 13), QTime(21, 1, 35));

// The names `locale -a` lists: with locales-all, every locale the C library ships.
QStringList installedLocales() {
    QProcess list;
    list.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    if (!list.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// What the rendered panel shows of the line: the last column with ink in the line's rows, and
// whether the panel's right edge is whole beside it.
struct Ink {
    int right = -1;
    bool edgeWhole = true;
};

class ClockLineTest : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form1);
        f = Form1;
        f->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    void TearDown() override { delete f; }

    // The line the main window shows at kEvening with the locale `name` read.
    QString lineIn(const QString& name) {
        platform::LibcLocaleFormats locale(name);
        const ScopedServices use([&](platform::Services& s) {
            s.locale = &locale;
            s.now = [] {
                return kEvening;
            };
        });
        f->Timer2Timer(f->Timer2);
        return f->Label1->Caption();
    }

    int edge() const { return f->Panel1->width() - 1; }

    Ink ink() const {
        const QImage panel = f->Panel1->grab().toImage();
        const QRect line = f->Label1->geometry().intersected(panel.rect());
        const QRgb edgeColour = ToQColor(EdgeLight).rgb();
        Ink seen;
        for (int y = line.top(); y <= line.bottom(); ++y) {
            for (int x = line.left(); x < edge(); ++x)
                if (panel.pixel(x, y) & 0xFFFFFF)
                    seen.right = std::max(seen.right, x);
            if (panel.pixel(edge(), y) != edgeColour)
                seen.edgeWhole = false;
        }
        return seen;
    }

    bool fits() const {
        const Ink seen = ink();
        return seen.right >= 0 && seen.right < edge() && seen.edgeWhole;
    }

    // Whether the line's drawing ends, on the right, in `tail` drawn alone: it does when the line
    // is laid out left to right, not when a right-to-left name has carried the numbers after it
    // into its own direction. A name from a fallback font can lower the line's baseline, so the
    // tail is looked for a few rows up and down.
    bool endsInOrder(const QString& tail) const {
        TLabel* label = f->Label1;
        const QImage drawn = label->grab().toImage();
        const int width = QFontMetrics(label->font()).horizontalAdvance(tail);
        if (width <= 0 || width > drawn.width())
            return false;
        QImage alone(drawn.size(), drawn.format());
        const QRect right(drawn.width() - width, 0, width, drawn.height());
        for (int dy = -8; dy <= 8; ++dy) {
            alone.fill(Qt::black);
            QPainter p(&alone);
            p.setFont(label->font());
            p.setPen(ToQColor(label->FontColor()));
            p.setLayoutDirection(Qt::LeftToRight);
            p.drawText(alone.rect().translated(0, dy),
                       Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, tail);
            p.end();
            if (drawn.copy(right) == alone.copy(right))
                return true;
        }
        return false;
    }

    // Whether this machine has a font for every character of the line: a line drawn in part as
    // boxes says nothing of its width on a desktop of its locale.
    bool drawable() const {
        static const std::vector<QRawFont> fonts = [] {
            std::vector<QRawFont> all;
            for (const QString& family : QFontDatabase::families()) {
                QFont font(family);
                font.setPixelSize(19);
                all.push_back(QRawFont::fromFont(font));
            }
            return all;
        }();
        for (const char32_t c : f->Label1->Caption().toUcs4()) {
            if (QChar::category(c) == QChar::Other_Format || QChar::isSpace(c))
                continue;
            if (std::none_of(fonts.begin(), fonts.end(), [&](const QRawFont& font) {
                    return font.isValid() && font.supportsCharacter(c);
                }))
                return false;
        }
        return true;
    }

    FakeServices services;
    TForm1* f = nullptr;
};

TEST_F(ClockLineTest, ReadsAsTheLocaleWritesAShortDateAndFitsThePanel) {
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("IPAGothic")))
        << "fonts-ipafont-gothic installed? (scripts/install-deps.sh)";
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("UnDotum")))
        << "fonts-unfonts-core installed? (scripts/install-deps.sh)";
    const struct {
        const char* locale;
        const char* line;
    } rows[] = {
        // Words in both formats: the date's fields numeric, the time's joined by ":".
        {"ja_JP.UTF-8", "2026/12/13 09:01:35 pm"},
        {"zh_CN.UTF-8", "2026/12/13 09:01:35 pm"},
        {"ko_KR.UTF-8", "2026/12/13 09:01:35 pm"},
        // A weekday and month words in the date.
        {"eu_ES.UTF-8", "2026/12/13 09:01:35 pm"},
        {"is_IS.UTF-8", "13/12/2026 09:01:35 pm"},
        // The time format is %r with no 12-hour format of the locale's own.
        {"gd_GB.UTF-8", "13/12/26 09:01:35 pm"},
        // A zone in the time: left out, and the date keeps its own format. The time has words and
        // no seconds.
        {"nb_NO.UTF-8", "13. des. 2026 09:01:35 pm"},
        {"ar_EG.UTF-8", "13 \u2068ديس\u2069, 2026 09:01:35 pm"},
        // Its month name would carry the line into the panel's edge.
        {"ar_SY.UTF-8", "13/12/2026 09:01:35 pm"},
        {"en_US.UTF-8", "12/13/2026 09:01:35 pm"},
        {"de_DE.UTF-8", "13.12.2026 09:01:35 pm"},
        {"en_GB.UTF-8", "13/12/26 09:01:35 pm"},
        // A locale that cannot be read at all.
        {"xx_NOWHERE.UTF-8", "13 Dec 26 09:01:35 pm"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.locale);
        EXPECT_EQ(lineIn(row.locale), QString::fromUtf8(row.line));
        EXPECT_TRUE(fits()) << "ink to column " << ink().right << ", the edge "
                            << (ink().edgeWhole ? "whole" : "covered")
                            << "; the panel's edge is column " << edge();
        EXPECT_TRUE(endsInOrder(QStringLiteral(" 09:01:35 pm")));
    }
}

TEST_F(ClockLineTest, EveryLocaleReadsDateTwelveHourTimeAmPmInOrderInsideThePanel) {
    const QStringList locales = installedLocales();
    ASSERT_GE(locales.size(), 400) << "locales-all installed? (scripts/install-deps.sh)";
    const QRegularExpression form(
        QStringLiteral(R"(^(?<date>\S(?:.*\S)?) (?<time>0?9(?<sep>[^\s\w]{1,3})01\k<sep>35) pm$)"));
    QStringList badForm, tooWide, outOfOrder, boxes;
    for (const QString& name : locales) {
        const QString line = lineIn(name);
        const QString seen = name + QStringLiteral(": ") + line;
        const QRegularExpressionMatch m = form.match(line);
        const QString date = m.captured(u"date");
        const platform::LocaleData names = platform::LibcLocaleFormats(name).Read();
        const bool month =
            date.contains(u"12") ||
            (names.shortMonthNames.size() == 12 && date.contains(names.shortMonthNames[11])) ||
            (names.longMonthNames.size() == 12 && date.contains(names.longMonthNames[11]));
        if (!m.hasMatch() || !date.contains(u"13") || !date.contains(u"26") || !month)
            badForm << seen;
        if (!drawable()) {
            boxes << name;
            continue;
        }
        if (!fits())
            tooWide << seen + QStringLiteral(" (ink to column %1)").arg(ink().right);
        if (m.hasMatch() && !endsInOrder(u' ' + m.captured(u"time") + QStringLiteral(" pm")))
            outOfOrder << seen;
    }
    EXPECT_TRUE(badForm.isEmpty())
        << badForm.size() << " of " << locales.size() << " locales break the form:\n"
        << badForm.join(u'\n').toStdString();
    EXPECT_TRUE(tooWide.isEmpty()) << tooWide.size() << " of " << locales.size() - boxes.size()
                                   << " locales this machine has the fonts for run into the "
                                      "panel's edge (column "
                                   << edge() << "):\n"
                                   << tooWide.join(u'\n').toStdString();
    EXPECT_TRUE(outOfOrder.isEmpty())
        << outOfOrder.size() << " of " << locales.size() - boxes.size()
        << " locales are not laid out left to right:\n"
        << outOfOrder.join(u'\n').toStdString();
    std::cout << boxes.size() << " of " << locales.size()
              << " locales have characters in their line that no font here draws: "
              << boxes.join(u' ').toStdString() << "\n";
}

// A desktop that lays its windows out right to left does not turn the line around.
TEST_F(ClockLineTest, LeftToRightOnARightToLeftDesktop) {
    struct RightToLeft {
        RightToLeft() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
        ~RightToLeft() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
    } desktop;
    for (const char* name : {"en_US.UTF-8", "ar_EG.UTF-8", "he_IL.UTF-8"}) {
        SCOPED_TRACE(name);
        lineIn(name);
        EXPECT_TRUE(endsInOrder(QStringLiteral(" 09:01:35 pm")));
    }
}

} // namespace
