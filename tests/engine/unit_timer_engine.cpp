/*
 * Unit tests that drive TimerEngine by hand: FakeTicks stands in for the tick source, and Rig
 * wires the engine to it with two callbacks that count repaints and expiries. Each test calls
 * commands and Tick() directly, then checks state(), phase(), the tick source's on flag and the
 * counters. Rig::onExpiry adds extra work to the expiry callback, which lets tests switch ticks
 * off, restart the loop or start a second countdown from inside an expiry.
 */
#include "engine/TimerEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::TimerEngine;

namespace {

// Holds the on flag the engine asks for and counts only real changes in switches, so setting the
// same value twice leaves switches alone; a test can then tell whether a running period was
// restarted.
class FakeTicks : public engine::TickSource {
public:
    void setOn(bool on) override {
        if (on != on_)
            ++switches;
        on_ = on;
    }
    bool isOn() const override { return on_; }
    int switches = 0;

private:
    bool on_ = true; // a new platform timer is on until the window switches it off
};

// Each test builds its own Rig; members are initialized in declaration order, so ticks and the
// counters exist before timer is constructed with a reference to them and callbacks that use them.
struct Rig {
    FakeTicks ticks;
    int repaints = 0;
    int expiries = 0;
    // Extra work run after an expiry is counted; while it is empty an expiry only increments
    // expiries.
    std::function<void()> onExpiry;
    TimerEngine timer{ticks, [this] { ++repaints; },
                      [this] {
                          ++expiries;
                          if (onExpiry)
                              onExpiry();
                      }};
    // The first test shows that after Reset the ticks are off, the total is zero and no repaint
    // was counted.
    Rig() { timer.Reset(); }

    // Fields are at least two digits wide, so hours past 99 widen the text: 100 hours gives
    // "100:00:00".
    std::string shown() const {
        char text[32];
        const auto& s = timer.state();
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", s.Hours, s.Minutes, s.Seconds);
        return text;
    }
};

TEST(TimerEngine, StartsIdleAtZeroWithTheTicksOff) {
    Rig r;
    EXPECT_FALSE(r.ticks.isOn());
    EXPECT_EQ(r.timer.state().TotalSeconds, 0);
    EXPECT_FALSE(r.timer.state().StopwatchMode);
    EXPECT_EQ(r.repaints, 0);
}

TEST(TimerEngine, SetTimeStoresTheGivenPartsAndKeepsTheRest) {
    Rig r;
    r.timer.SetTime(1, 2, 3);
    // Worked sum: 1 * 3600 + 2 * 60 + 3 = 3723; setting while idle repaints once and does not
    // switch ticks on.
    EXPECT_EQ(r.timer.state().TotalSeconds, 3723);
    EXPECT_EQ(r.shown(), "01:02:03");
    EXPECT_EQ(r.repaints, 1);
    EXPECT_FALSE(r.ticks.isOn());
    // No range check: the parts are stored as handed over, the total is their sum.
    r.timer.SetTime(0, 75, 0);
    EXPECT_EQ(r.timer.state().TotalSeconds, 4500);
    EXPECT_EQ(r.timer.state().Minutes, 75);
    // The largest the dialog can hand over does not overflow.
    r.timer.SetTime(65535, 65535, 65535);
    // 65535 * 3661 = 239923635, which still fits in a 32-bit int.
    EXPECT_EQ(r.timer.state().TotalSeconds, 65535 + 65535 * 60 + 65535 * 3600);
}

// A countdown of n seconds reaches zero after n ticks without expiring, and only the next tick, at
// zero, fires the expiry. For n = 61, SetTime(0, 1, 1) is handed over and ticks 1 to 61 bring the
// total from 60 down to 0.
TEST(TimerEngine, CountdownOfNExpiresOnTickNPlusOne) {
    for (int n : {1, 5, 61}) {
        SCOPED_TRACE(testing::Message() << "a countdown of " << n << " s");
        Rig r;
        r.timer.SetTime(0, std::uint16_t(n / 60), std::uint16_t(n % 60));
        r.timer.StartTimer();
        // The handler switches ticks off itself; the test then checks they are still off after the
        // expiring tick's repaint.
        r.onExpiry = [&] {
            r.ticks.setOn(false);
        };
        for (int tick = 1; tick <= n; ++tick) {
            r.timer.Tick();
            EXPECT_EQ(r.timer.state().TotalSeconds, n - tick) << "n=" << n;
            EXPECT_EQ(r.expiries, 0) << "n=" << n << " tick " << tick;
        }
        EXPECT_EQ(r.shown(), "00:00:00");
        const int before = r.repaints;
        r.timer.Tick();
        EXPECT_EQ(r.expiries, 1) << "n=" << n;
        EXPECT_EQ(r.repaints, before + 1) << "the expiring tick repaints after the handler";
        EXPECT_FALSE(r.ticks.isOn());
    }
}

// The first start records LoopSeconds = 7; StopAndReset brings the total to 0, so the second start
// is refused with no repaint and no switch-on, and LoopSeconds keeps 7.
TEST(TimerEngine, StartTimerAtZeroDoesNothingAtAll) {
    Rig r;
    r.timer.SetTime(0, 0, 7);
    r.timer.StartTimer();
    r.timer.StopAndReset();
    const int repaints = r.repaints;
    r.timer.StartTimer();
    EXPECT_FALSE(r.ticks.isOn());
    EXPECT_EQ(r.repaints, repaints);
    EXPECT_EQ(r.timer.state().LoopSeconds, 7) << "the last successful start is kept";
}

// Trace: 3600 s started, 3000 ticks leave 600, and the resume records 600 as the loop value.
// IncreaseTime(60) makes 660, which 660 ticks bring to zero; tick 661 expires, and RestartLoop in
// the handler goes back to 600, not 660, and switches ticks back on.
TEST(TimerEngine, LoopRestartsFromTheValueOfTheLastSuccessfulStart) {
    Rig r;
    r.timer.SetTime(1, 0, 0);
    r.timer.StartTimer();
    for (int i = 0; i < 3000; ++i)
        r.timer.Tick(); // 00:10:00 left
    r.timer.PauseTimer();
    EXPECT_EQ(r.shown(), "00:10:00");
    r.timer.StartTimer();
    // A value changed while running is not what the loop restarts from.
    r.timer.IncreaseTime(60);
    r.onExpiry = [&] {
        r.ticks.setOn(false);
        r.timer.RestartLoop();
    };
    for (int i = 0; i <= 660; ++i)
        r.timer.Tick();
    EXPECT_EQ(r.expiries, 1);
    EXPECT_EQ(r.timer.state().TotalSeconds, 600);
    EXPECT_EQ(r.shown(), "00:10:00");
    EXPECT_TRUE(r.ticks.isOn());
}

// StartStopwatch zeroes the total (see the state table), so the 90 s shown after RestartLoop comes
// from the loop value StartTimer recorded; the mode stays stopwatch, so the next tick counts up to
// 91.
TEST(TimerEngine, RestartLoopSplitsWithoutRepaintingAndKeepsTheMode) {
    Rig r;
    r.timer.SetTime(0, 1, 30);
    r.timer.StartTimer();
    r.timer.StartStopwatch();
    const int repaints = r.repaints;
    r.timer.RestartLoop();
    EXPECT_EQ(r.repaints, repaints);
    EXPECT_EQ(r.shown(), "00:01:30");
    EXPECT_TRUE(r.timer.state().StopwatchMode) << "a stopwatch goes on counting up from there";
    r.timer.Tick();
    EXPECT_EQ(r.timer.state().TotalSeconds, 91);
}

// Each row starts a fresh Rig, runs its set-up, then one command, and checks ticking, mode and
// total; every command but a refused start at zero repaints exactly once.
TEST(TimerEngine, StateTable) {
    struct Row {
        const char* what;
        std::function<void(Rig&)> setUp;
        std::function<void(TimerEngine&)> command;
        bool ticking;
        bool stopwatch;
        int total;
    };
    // 1:23:45 is 3600 + 1380 + 45 = 5025 s, the total a pause keeps.
    const auto countingDown = [](Rig& r) {
        r.timer.SetTime(1, 23, 45);
        r.timer.StartTimer();
    };
    // Two ticks in stopwatch mode from zero leave a total of 2.
    const auto countingUp = [](Rig& r) {
        r.timer.StartStopwatch();
        r.timer.Tick();
        r.timer.Tick();
    };
    const auto nothing = [](Rig&) {
    };
    const std::vector<Row> rows = {
        {"pause a countdown", countingDown, [](TimerEngine& t) { t.PauseTimer(); }, false, false,
         5025},
        {"pause the stopwatch", countingUp, [](TimerEngine& t) { t.PauseTimer(); }, false, true, 2},
        {"stop and reset a countdown", countingDown, [](TimerEngine& t) { t.StopAndReset(); },
         false, false, 0},
        {"stop and reset leaves stopwatch mode", countingUp,
         [](TimerEngine& t) { t.StopAndReset(); }, false, false, 0},
        {"stopwatch from a countdown", countingDown, [](TimerEngine& t) { t.StartStopwatch(); },
         true, true, 0},
        {"set time while counting down runs on", countingDown,
         [](TimerEngine& t) { t.SetTime(0, 0, 9); }, true, false, 9},
        {"set time in stopwatch mode counts up from it", countingUp,
         [](TimerEngine& t) { t.SetTime(0, 0, 10); }, true, true, 10},
        {"start a paused stopwatch counts up again",
         [&](Rig& r) {
             countingUp(r);
             r.timer.PauseTimer();
         },
         [](TimerEngine& t) { t.StartTimer(); }, true, true, 2},
        {"start from idle with a value", [](Rig& r) { r.timer.SetTime(0, 0, 3); },
         [](TimerEngine& t) { t.StartTimer(); }, true, false, 3},
        {"start at zero", nothing, [](TimerEngine& t) { t.StartTimer(); }, false, false, 0},
        {"increase while idle", nothing, [](TimerEngine& t) { t.IncreaseTime(60); }, false, false,
         60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Rig r;
        row.setUp(r);
        const int repaints = r.repaints;
        row.command(r.timer);
        EXPECT_EQ(r.ticks.isOn(), row.ticking) << row.what;
        EXPECT_EQ(r.timer.state().StopwatchMode, row.stopwatch) << row.what;
        EXPECT_EQ(r.timer.state().TotalSeconds, row.total) << row.what;
        // A start at zero is the one row whose repaint count is not checked here; the refusal test
        // covers it.
        if (std::string(row.what) != "start at zero") {
            EXPECT_EQ(r.repaints, repaints + 1) << row.what << ": every change ends with a repaint";
        }
    }
}

// Starting again while running records the current 49 s as the loop value but does not switch the
// tick source, so switches stays the same.
TEST(TimerEngine, StartWhileRunningRefreshesTheLoopValueAndKeepsThePeriod) {
    Rig r;
    r.timer.SetTime(0, 0, 50);
    r.timer.StartTimer();
    r.timer.Tick();
    const int switches = r.ticks.switches;
    r.timer.StartTimer();
    EXPECT_EQ(r.timer.state().LoopSeconds, 49);
    EXPECT_TRUE(r.ticks.isOn());
    EXPECT_EQ(r.ticks.switches, switches) << "the running period is not restarted";
}

// The rows show a ceiling of 359999 s: an increase that would pass it is dropped (356400 + 3600
// stays 356400), and a decrease below zero is dropped (30 - 60 stays 30). Each call repaints even
// when nothing changes, except a decrease from a total of 0.
TEST(TimerEngine, AdjustingBounds) {
    struct Row {
        int start;
        bool increase;
        int step;
        int expected;
        bool repaints;
    };
    const Row rows[] = {
        {356399, true, 3600, 359999, true},
        {356400, true, 3600, 356400, true},
        {359939, true, 60, 359999, true},
        {359940, true, 60, 359940, true},
        {0, true, 60, 60, true},
        {30, false, 60, 30, true},
        {0, false, 60, 0, false},
        {0, false, 3600, 0, false},
        {3599, false, 3600, 3599, true},
        {3600, false, 3600, 0, true},
        {60, false, 60, 0, true},
        {61, false, 60, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.start << (row.increase ? " + " : " - ") << row.step);
        Rig r;
        r.timer.SetTime(std::uint16_t(row.start / 3600), std::uint16_t(row.start % 3600 / 60),
                        std::uint16_t(row.start % 60));
        const int repaints = r.repaints;
        if (row.increase)
            r.timer.IncreaseTime(row.step);
        else
            r.timer.DecreaseTime(row.step);
        const auto& s = r.timer.state();
        EXPECT_EQ(s.TotalSeconds, row.expected)
            << row.start << (row.increase ? " + " : " - ") << row.step;
        EXPECT_EQ(r.repaints - repaints, row.repaints ? 1 : 0) << row.start;
        // After every adjustment the split parts must add back up to the total.
        EXPECT_EQ(s.Hours * 3600 + s.Minutes * 60 + s.Seconds, s.TotalSeconds) << row.start;
    }
}

TEST(TimerEngine, StopwatchCountsPastTheLimitAndIncreaseCapsTheHours) {
    Rig r;
    r.timer.StartStopwatch();
    r.timer.SetTime(99, 59, 59);
    r.timer.Tick();
    // 99:59:59 plus one tick is 360000, past the ceiling that increases respect; the stopwatch
    // goes on counting, shows 100 hours and never expires.
    EXPECT_EQ(r.timer.state().TotalSeconds, 360000);
    EXPECT_EQ(r.timer.state().Hours, 100);
    EXPECT_EQ(r.shown(), "100:00:00");
    EXPECT_EQ(r.expiries, 0);
    // Increase cannot add past the limit, but still splits and caps the hours shown.
    r.timer.IncreaseTime(60);
    EXPECT_EQ(r.timer.state().TotalSeconds, 360000);
    EXPECT_EQ(r.timer.state().Hours, 99);
    r.timer.Tick();
    EXPECT_EQ(r.timer.state().Hours, 100) << "the next tick splits again";
}

TEST(TimerEngine, ExpiryHandlerMayRunANestedCountdownToItsOwnExpiry) {
    // The alarm lets events through: a countdown started inside the expiry handler ticks and
    // expires there, nested in the first expiry.
    Rig r;
    std::vector<std::string> log;
    int depth = 0;
    r.onExpiry = [&] {
        ++depth;
        log.push_back("expiry at depth " + std::to_string(depth));
        r.ticks.setOn(false);
        if (depth == 1) {
            r.timer.SetTime(0, 0, 2);
            r.timer.StartTimer();
            for (int i = 0; i < 3; ++i)
                r.timer.Tick(); // ticks delivered inside the handler's waits
        }
        log.push_back("return from depth " + std::to_string(depth));
        --depth;
    };
    // The outer 1 s countdown expires on the second tick; inside it, the 2 s countdown expires on
    // its third tick, so depth 2 is logged inside depth 1, two expiries are counted and
    // LoopSeconds ends at the nested start's 2.
    r.timer.SetTime(0, 0, 1);
    r.timer.StartTimer();
    r.timer.Tick();
    r.timer.Tick();
    const std::vector<std::string> expected = {"expiry at depth 1", "expiry at depth 2",
                                               "return from depth 2", "return from depth 1"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(r.expiries, 2);
    EXPECT_EQ(r.timer.state().LoopSeconds, 2);
}

} // namespace

// What the timer is doing, after each step of a user's session: the phase a screen reader is
// told. Only a start, a pause of a running timer, a stop and an expiry change it; "time is up"
// lasts until the next command.
TEST(TimerEngine, PhaseFollowsTheCommandsAndTimeIsUpLastsUntilTheNextOne) {
    using engine::Phase;
    Rig r;
    r.onExpiry = [&] {
        r.ticks.setOn(false);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        Phase expected;
    };
    // All steps share one Rig, so each starts from the phase the step before left.
    const Step steps[] = {
        {"at start", [] {}, Phase::Stopped},
        {"pause while stopped", [&] { r.timer.PauseTimer(); }, Phase::Stopped},
        {"set two seconds", [&] { r.timer.SetTime(0, 0, 2); }, Phase::Stopped},
        {"start", [&] { r.timer.StartTimer(); }, Phase::CountingDown},
        {"tick", [&] { r.timer.Tick(); }, Phase::CountingDown},
        {"pause", [&] { r.timer.PauseTimer(); }, Phase::Paused},
        {"a minute more while paused", [&] { r.timer.IncreaseTime(60); }, Phase::Paused},
        {"a minute less while paused", [&] { r.timer.DecreaseTime(60); }, Phase::Paused},
        {"resume", [&] { r.timer.StartTimer(); }, Phase::CountingDown},
        {"tick to zero", [&] { r.timer.Tick(); }, Phase::CountingDown},
        {"expiry", [&] { r.timer.Tick(); }, Phase::TimeUp},
        {"start at zero is refused but is a command", [&] { r.timer.StartTimer(); },
         Phase::Stopped},
        {"expire again",
         [&] {
             // A zero total with ticks switched on by hand makes the next Tick an expiry without
             // any start.
             r.timer.SetTime(0, 0, 0);
             r.ticks.setOn(true);
             r.timer.Tick();
         },
         Phase::TimeUp},
        {"a minute more ends time is up", [&] { r.timer.IncreaseTime(60); }, Phase::Stopped},
        {"stopwatch", [&] { r.timer.StartStopwatch(); }, Phase::Stopwatch},
        {"stopwatch ticks", [&] { r.timer.Tick(); }, Phase::Stopwatch},
        {"stopwatch paused", [&] { r.timer.PauseTimer(); }, Phase::Paused},
        {"stopwatch resumed", [&] { r.timer.StartTimer(); }, Phase::Stopwatch},
        {"stop", [&] { r.timer.StopAndReset(); }, Phase::Stopped},
        {"loop restart", [&] { r.timer.RestartLoop(); }, Phase::CountingDown},
        {"expiry, then stop",
         [&] {
             // RestartLoop in the previous step left ticks on, so this tick at zero expires;
             // StopAndReset then ends time is up.
             r.timer.SetTime(0, 0, 0);
             r.timer.Tick();
             r.timer.StopAndReset();
         },
         Phase::Stopped},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Phases are compared as ints so a failure prints plain numbers without a printer for
        // Phase.
        EXPECT_EQ(int(r.timer.phase()), int(s.expected));
    }
}
