#include "toolkit/DisplayPlatform.h"

#include <gtest/gtest.h>

using display::Platform;

TEST(DisplayPlatform, ChoiceForEachDesktopAndQtSetting) {
    struct Case {
        const char* qpa;
        bool x;
        bool wayland;
        Platform expected;
    };
    const Case cases[] = {
        // An X display wins wherever it answers, whatever Qt was told (XWayland).
        {"", true, false, Platform::Xcb},
        {"", true, true, Platform::Xcb},
        {"wayland", true, true, Platform::Xcb},
        {"wayland-egl", true, true, Platform::Xcb},
        {"wayland;xcb", true, true, Platform::Xcb},
        {"xcb", true, false, Platform::Xcb},
        {"eglfs", true, false, Platform::Xcb},
        // No X display: native Wayland.
        {"", false, true, Platform::Wayland},
        {"xcb", false, true, Platform::Wayland},
        {"wayland", false, true, Platform::Wayland},
        // Platforms that are no desktop stay Qt's, with or without displays.
        {"offscreen", true, true, Platform::LeftToQt},
        {"offscreen", false, false, Platform::LeftToQt},
        {"minimal", true, false, Platform::LeftToQt},
        {"offscreen:fontengine=freetype", true, false, Platform::LeftToQt},
        // So do platforms that need no display server.
        {"linuxfb", false, false, Platform::LeftToQt},
        {"vnc:size=800x600", false, false, Platform::LeftToQt},
        // Nothing to open.
        {"", false, false, Platform::None},
        {"xcb", false, false, Platform::None},
        {"wayland", false, false, Platform::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "QT_QPA_PLATFORM=" << c.qpa << " X " << c.x << " Wayland " << c.wayland);
        const display::Situation s{c.qpa, c.x, c.wayland};
        EXPECT_EQ(display::Choose(s), c.expected);
    }
}
