// The whole-step scale factor from what the desktop says.
#include "toolkit/DisplayScale.h"

#include <gtest/gtest.h>

namespace {

using toolkit::ScaleSources;
using toolkit::WholeScaleFactor;

// An absent source, for the fields a case does not set.
std::optional<QByteArray> none;

// A labelled set of sources with the whole factor WholeScaleFactor must give for it.
struct ScaleCase {
    const char* what;
    ScaleSources sources;
    int expected;
};

// The rows imply that the four sources are QT_SCALE_FACTOR, per-screen factors, a switch for dpi
// scaling and the X resources text. Factors multiply before rounding down: "factor times dpi"
// gives 1.5 × 144/96 = 2.25, which becomes 2. Results stay between 1 and 8.
TEST(DisplayScale, WholeStepsFromQtsSources) {
    const ScaleCase cases[] = {
        {"nothing said", {}, 1},
        {"96 dpi", {none, none, none, "Xft.dpi:\t96\n"}, 1},
        {"120 dpi stays at 1", {none, none, none, "Xft.dpi:\t120\n"}, 1},
        {"144 dpi rounds down", {none, none, none, "Xft.dpi:\t144\n"}, 1},
        {"192 dpi", {none, none, none, "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"}, 2},
        {"288 dpi", {none, none, none, "Xft.dpi:\t288"}, 3},
        {"spaces around the value", {none, none, none, "Xft.dpi:   192  \n"}, 2},
        {"another resource's dpi", {none, none, none, "Xterm.dpi:\t192\n*dpi:\t192\n"}, 1},
        {"dpi that is no whole number", {none, none, none, "Xft.dpi:\t192.5\n"}, 1},
        {"dpi of nothing", {none, none, none, "Xft.dpi:\t\n"}, 1},
        {"QT_SCALE_FACTOR=1.5 rounds down", {"1.5", none, none, none}, 1},
        {"QT_SCALE_FACTOR=2", {"2", none, none, none}, 2},
        {"QT_SCALE_FACTOR=2.99", {"2.99", none, none, none}, 2},
        {"QT_SCALE_FACTOR below 1", {"0.5", none, none, none}, 1},
        {"QT_SCALE_FACTOR that is no number", {"big", none, none, "Xft.dpi:\t192\n"}, 2},
        {"QT_SCALE_FACTOR negative", {"-3", none, none, none}, 1},
        {"QT_SCALE_FACTOR infinite", {"inf", none, none, none}, 1},
        {"QT_SCALE_FACTOR huge is capped", {"1e300", none, none, none}, 8},
        {"factor times dpi", {"1.5", none, none, "Xft.dpi:\t144\n"}, 2},
        {"half of a 384-dpi screen", {"0.5", none, none, "Xft.dpi:\t384\n"}, 2},
        {"screen factors replace the dpi", {none, "1", none, "Xft.dpi:\t192\n"}, 1},
        {"first screen's bare factor", {none, "2;1", none, none}, 2},
        {"first screen's named factor", {none, "DP-1=3;HDMI-1=1", none, none}, 3},
        {"screen factor 1.75 rounds down", {none, "1.75", none, none}, 1},
        {"screen factor times QT_SCALE_FACTOR", {"1.5", "1.5", none, none}, 2},
        {"screen factors that do not parse fall back to the dpi",
         {none, "x=y", none, "Xft.dpi:\t192"},
         2},
        {"dpi scaling switched off by the user", {none, none, "0", "Xft.dpi:\t192\n"}, 1},
        {"dpi scaling switched off, factor kept", {"2", none, "0", "Xft.dpi:\t192\n"}, 2},
        {"dpi scaling switched on", {none, none, "1", "Xft.dpi:\t192\n"}, 2},
    };
    // SCOPED_TRACE labels each failed expectation with the case's description, since all rows
    // share one loop.
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WholeScaleFactor(c.sources), c.expected);
    }
}

} // namespace
