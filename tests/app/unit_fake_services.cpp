// The guards that put fakes in place of the program's services: whatever way a scope is left,
// the services found on entry are back, so no window or wait reaches a fake that is gone.
#include "app/General.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testsupport::FakeServices;
using testsupport::LeapingCounter;
using testsupport::ScopedServices;

TEST(ScopedServices, PutsBackWhatItFoundOnEveryWayOut) {
    const platform::Services found = AppServices();
    LeapingCounter leaping;
    try {
        const FakeServices fakes;
        EXPECT_EQ(AppServices().shell, &fakes.shell);
        {
            const ScopedServices leap([&](platform::Services& s) { s.ticks = &leaping; });
            EXPECT_EQ(AppServices().ticks, &leaping);
            EXPECT_EQ(AppServices().shell, &fakes.shell) << "the others stay";
        }
        EXPECT_EQ(AppServices().ticks, &fakes.ticks);
        const ScopedServices leap([&](platform::Services& s) { s.ticks = &leaping; });
        throw std::runtime_error("a test that ends early");
    } catch (const std::runtime_error&) {
    }
    const platform::Services& now = AppServices();
    EXPECT_EQ(now.shell, found.shell);
    EXPECT_EQ(now.sound, found.sound);
    EXPECT_EQ(now.session, found.session);
    EXPECT_EQ(now.ticks, found.ticks);
    EXPECT_EQ(now.locale, found.locale);
    EXPECT_EQ(bool(now.now), bool(found.now));
}

} // namespace
