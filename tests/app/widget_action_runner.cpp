// The action runner: the order of its steps, the flags of each request, settings read as each
// step is reached, a countdown that expires again inside the alarm, and the waits.
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "platform/TickCounter.h"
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

TEST_F(ActionRunner, EveryActionInItsFixedOrder) {
    a->CheckBox1->SetChecked(true);
    a->CheckBox2->SetChecked(true);
    a->CheckBox3->SetChecked(true);
    a->CheckBox4->SetChecked(true);
    a->CheckBox6->SetChecked(true);
    a->CheckBox7->SetChecked(true);
    a->Memo1->SetText("Tea is ready");
    a->Edit1->SetText("/opt/tool");
    a->Edit2->SetText("https://example.org/a b");
    bool messageShownBeforeProgram = false;
    sound.onBuiltIn = [&](int play) {
        if (play == 1)
            messageShownBeforeProgram = frmMsg->isVisible();
    };
    expireCountdown(3);
    const Log expected = {"open /opt/tool",
                          "built-in",
                          "built-in",
                          "built-in",
                          "built-in",
                          "built-in",
                          "open https://example.org/a b",
                          "shutdown 12"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(messageShownBeforeProgram);
    EXPECT_EQ(frmMsg->RichEdit1->Text(), QString("Tea is ready"));
    // The loop restarts from the value at the start, ticking again.
    EXPECT_TRUE(f->Timer1->Enabled());
    EXPECT_EQ(f->Engine().state().TotalSeconds, 3);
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
