// The action runner: the order of its steps, the flags of each request, settings read as each
// step is reached, a countdown that expires again inside the alarm, and the waits.
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "platform/TickCounter.h"
#include "support/ActionLog.h"
#include "support/Expiry.h"
#include "support/Wait.h"
#include "toolkit/Application.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::LeapingCounter;
using testsupport::Log;
using testsupport::ScopedServices;

class ActionRunner : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form1);
        Application->CreateForm(frmActions);
        Application->CreateForm(frmMsg);
        f = Form1;
        a = frmActions;
        f->Show();
        a->CheckBox1->SetChecked(false);
    }
    void TearDown() override {
        delete frmMsg;
        delete frmActions;
        delete Form1;
    }

    void expireCountdown(int seconds) { testsupport::expireCountdown(f, seconds); }

    testsupport::FakeServices services;
    LeapingCounter leaping;
    ScopedServices leap{[this](platform::Services& s) {
        s.ticks = &leaping;
    }};
    Log& log = services.log;
    testsupport::RecordingSound& sound = services.sound;
    TForm1* f = nullptr;
    TfrmActions* a = nullptr;
};

// One row per combination of ticks that tells the steps apart, each run to its expiry; the log
// holds every step as it happens, the message window's show and the loop restart among them.
TEST_F(ActionRunner, EveryTickedStepInItsFixedOrder) {
    struct Row {
        const char* name;
        bool message = false, program = false, alarm = false, soundFile = false, url = false,
             shutdown = false, loop = false;
        int shutdownItem = 0;
        Log expected;
    };
    // clang-format off
    const Row rows[] = {
        {.name = "everything, with the built-in alarm",
         .message = true, .program = true, .alarm = true, .url = true, .shutdown = true,
         .loop = true,
         .expected = {"message Tea is ready", "open /opt/tool", "built-in", "built-in",
                      "built-in", "built-in", "built-in", "open https://example.org/a b",
                      "shutdown 12", "loop restart"}},
        {.name = "everything, with a sound file",
         .message = true, .program = true, .alarm = true, .soundFile = true, .url = true,
         .shutdown = true, .loop = true, .shutdownItem = 1,
         .expected = {"message Tea is ready", "open /opt/tool", "play /music/bell.wav",
                      "open https://example.org/a b", "shutdown 6", "loop restart"}},
        {.name = "the message and the address alone",
         .message = true, .url = true,
         .expected = {"message Tea is ready", "open https://example.org/a b"}},
        {.name = "the program, a log-off and the loop",
         .program = true, .shutdown = true, .loop = true, .shutdownItem = 2,
         .expected = {"open /opt/tool", "shutdown 4", "loop restart"}},
        {.name = "the alarm and the loop",
         .alarm = true, .loop = true,
         .expected = {"built-in", "built-in", "built-in", "built-in", "built-in",
                      "loop restart"}},
        {.name = "a shutdown with no option chosen, and the loop",
         .shutdown = true, .loop = true, .shutdownItem = -1,
         .expected = {"loop restart"}},
        {.name = "nothing",
         .expected = {}},
        // Closing the program during the alarm ends it for good, so that row runs in a test
        // program of its own (widget_action_runner_close.cpp), through an ActionLog as here.
    };
    // clang-format on
    a->Memo1->SetText("Tea is ready");
    a->Edit1->SetText("/opt/tool");
    a->Edit2->SetText("https://example.org/a b");
    a->Edit3->SetText("/music/bell.wav");
    a->RadioGroup1->SetEnabled(true);
    testsupport::ActionLog order(services, f, frmMsg);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        frmMsg->hide();
        a->CheckBox2->SetChecked(r.message);
        a->CheckBox3->SetChecked(r.program);
        a->CheckBox1->SetChecked(r.alarm);
        (r.soundFile ? a->RadioButton2 : a->RadioButton1)->SetChecked(true);
        a->CheckBox7->SetChecked(r.url);
        a->CheckBox4->SetChecked(r.shutdown);
        a->RadioGroup1->SetItemIndex(r.shutdownItem);
        a->CheckBox6->SetChecked(r.loop);
        EXPECT_EQ(order.expire(3), r.expected);
        // The loop restarts from the value at the start, ticking again.
        EXPECT_EQ(f->Timer1->Enabled(), r.loop);
        EXPECT_EQ(f->Engine().state().TotalSeconds, r.loop ? 3 : 0);
        f->Engine().StopAndReset();
    }
}

TEST_F(ActionRunner, TheSoundFileInsteadOfTheBuiltInSound) {
    a->CheckBox1->SetChecked(true);
    a->RadioButton2->SetChecked(true);
    a->Edit3->SetText("/music/bell.wav");
    EXPECT_FALSE(a->RadioButton1->Checked());
    EXPECT_EQ(a->RadioGroup1->ItemIndex(), 0) << "the sound source is not the options' business";
    expireCountdown(1);
    EXPECT_EQ(log, Log{"play /music/bell.wav"});
    EXPECT_FALSE(f->Timer1->Enabled()) << "without the loop the tick source stays off";
    EXPECT_EQ(f->Engine().state().TotalSeconds, 0);
}

TEST_F(ActionRunner, FlagsOfEachOption) {
    a->CheckBox4->SetChecked(true);
    a->RadioGroup1->SetEnabled(true);
    const std::vector<std::pair<int, Log>> rows = {
        {0, {"shutdown 12"}}, {1, {"shutdown 6"}}, {2, {"shutdown 4"}}, {-1, {}}};
    for (const auto& [item, expected] : rows) {
        log.clear();
        a->RadioGroup1->SetItemIndex(item);
        expireCountdown(1);
        EXPECT_EQ(log, expected) << "item " << item;
    }
}

TEST_F(ActionRunner, ASettingChangedDuringTheAlarmCountsForTheLaterSteps) {
    a->CheckBox1->SetChecked(true);
    sound.onBuiltIn = [&](int play) {
        if (play == 3) {
            a->CheckBox7->SetChecked(true);
            a->Edit2->SetText("https://late.example");
            a->RadioButton2->SetChecked(true); // tested afresh after the alarm
            a->Edit3->SetText("after.wav");
        }
    };
    expireCountdown(1);
    const Log expected = {"built-in",
                          "built-in",
                          "built-in",
                          "built-in",
                          "built-in",
                          "play after.wav",
                          "open https://late.example"};
    EXPECT_EQ(log, expected);
}

TEST_F(ActionRunner, NothingTickedStillSwitchesTheTicksOffAndRestores) {
    Application->Minimize();
    expireCountdown(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_FALSE(Application->Minimized());
}

// A counter that runs five times as fast as the clock, and a timer that wakes the event loop
// often enough for a wait to see that its time is up.
class FastCounter : public platform::TickCounter {
public:
    static constexpr std::uint32_t Speed = 5;
    FastCounter() {
        m_clock.start();
        m_wake.start(5);
    }
    std::uint32_t Now() const override { return std::uint32_t(m_clock.elapsed()) * Speed; }

private:
    QElapsedTimer m_clock;
    QTimer m_wake;
};

TEST_F(ActionRunner, ACountdownStartedDuringTheAlarmExpiresInsideIt) {
    // Real waits and real ticks, on a faster counter: the nested countdown ticks inside the
    // alarm's one-second waits, which here last a fifth of a second each.
    FastCounter fast;
    const ScopedServices faster([&](platform::Services& s) { s.ticks = &fast; });
    f->Timer1->SetInterval(10);
    a->CheckBox1->SetChecked(true);
    a->CheckBox7->SetChecked(true);
    a->Edit2->SetText("u");
    sound.onBuiltIn = [&](int play) {
        if (play == 2) {
            a->CheckBox1->SetChecked(false); // the inner run sounds no alarm
            f->Engine().SetTime(0, 0, 1);
            f->Engine().StartTimer();
        }
    };
    f->Engine().SetTime(0, 0, 1);
    f->Engine().StartTimer();
    f->Engine().Tick();
    const std::uint32_t start = fast.Now();
    f->Engine().Tick(); // the outer expiry: five plays a second apart
    const std::uint32_t waited = platform::TickCounter::Elapsed(start, fast.Now());
    const Log expected = {"built-in", "built-in", "open u", "built-in",
                          "built-in", "built-in", "open u"};
    EXPECT_EQ(log, expected);
    EXPECT_GE(waited, 4900u);
    EXPECT_LT(waited, 15000u);
    f->Timer1->SetInterval(1000);
}

TEST(Delay, LastsItsTimeAcrossACounterWrapAndNotAtAllForZeroOrLess) {
    // A counter that stands just below its wrap when the wait starts.
    platform::MonotonicCounter nearWrap(0xFFFFFFFFu - platform::MonotonicCounter().Now() - 300);
    const ScopedServices wrapping([&](platform::Services& s) { s.ticks = &nearWrap; });
    QElapsedTimer clock;
    clock.start();
    Delay(1000);
    EXPECT_GE(clock.elapsed(), 990);
    EXPECT_LT(clock.elapsed(), 3000);
    for (int ms : {0, -1, -2147483647 - 1}) {
        clock.restart();
        Delay(ms);
        EXPECT_LT(clock.elapsed(), 100) << ms;
    }
}

TEST(Delay, HandlesEventsWhileItWaitsWithoutSpinning) {
    const testsupport::FakeServices services;
    int fired = 0;
    QTimer::singleShot(100, [&] { ++fired; });
    const std::clock_t cpu = std::clock();
    Delay(600);
    EXPECT_EQ(fired, 1);
    const double cpuMs = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
    EXPECT_LT(cpuMs, 300.0) << "the wait spins";
}

} // namespace
