// The millisecond counter and its wrap from 4294967295 to 0.
#include "platform/TickCounter.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

namespace {

using platform::MonotonicCounter;
using platform::TickCounter;

// Tests TickCounter::Elapsed as unsigned 32-bit subtraction that holds across the wrap, and
// MonotonicCounter, whose constructor value shifts every reading. One test brackets a shifted
// reading between two plain ones. The other places a counter 20 ms below the maximum and waits
// until its readings have passed zero.
constexpr std::uint32_t kMax = 4294967295u;

// Take {kMax - 299, 700}: 300 steps bring kMax - 299 to zero (kMax + 1 wraps to 0), then 700 more
// make 1000.
TEST(TickCounter, ElapsedIsTheUnsignedDifferenceAcrossTheWrap) {
    const struct {
        std::uint32_t start, now, elapsed;
    } cases[] = {
        {0, 0, 0},       {100, 1100, 1000}, {kMax, 0, 1}, {kMax - 299, 700, 1000},
        {kMax, kMax, 0}, {10, 5, kMax - 4}, // a reading "before" the start is a wait of almost 49.7
                                            // days
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.now);
        EXPECT_EQ(TickCounter::Elapsed(c.start, c.now), c.elapsed);
    }
}

TEST(TickCounter, OffsetShiftsEveryReading) {
    const MonotonicCounter plain;
    const MonotonicCounter shifted(kMax - 1000);
    const std::uint32_t before = plain.Now();
    const std::uint32_t moved = shifted.Now();
    const std::uint32_t after = plain.Now();
    // Removing the offset leaves how far the shifted reading came after `before`. That must fit
    // inside the before-to-after window, so with before 500 and after 503 at most 3 is allowed.
    const std::uint32_t shift = TickCounter::Elapsed(before, moved) - (kMax - 1000);
    EXPECT_LE(shift, TickCounter::Elapsed(before, after));
}

// A counter started just below the wrap keeps counting through it.
TEST(TickCounter, CountsThroughTheWrap) {
    // Unsigned wrap makes offset + Now() come out near kMax - 20 at construction. A few
    // milliseconds later, start is still above kMax - 1000.
    const std::uint32_t offset = (kMax - 20) - MonotonicCounter().Now();
    const MonotonicCounter counter(offset);
    const std::uint32_t start = counter.Now();
    ASSERT_GT(start, kMax - 1000);

    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return TickCounter::Elapsed(start, counter.Now()) >= 60; }, 5000));
    const std::uint32_t later = counter.Now();
    EXPECT_LT(later, start); // it wrapped
    EXPECT_GE(TickCounter::Elapsed(start, later), 60u);
    EXPECT_LT(TickCounter::Elapsed(start, later), 5000u);
}

} // namespace
