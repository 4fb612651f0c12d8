// Closing the program during the alarm, inside a run nested in another: once the user has asked
// the program to end, no further step of either run follows (no play, no program, no URL, no
// shutdown request, no loop restart). (Its own test program, since the end of the program cannot
// be taken back.)
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "support/Expiry.h"
#include "support/FakeServices.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::LeapingCounter;
using testsupport::Log;
using testsupport::ScopedServices;

TEST(ActionRunnerClose, NoFurtherStepOfAnyRunFollowsTheUsersClose) {
    testsupport::FakeServices services;
    const Log& log = services.log;
    services.sound.onBuiltIn = [](int play) {
        // During the outer run's second play a second countdown expires, nested in it...
        if (play == 2) {
            Form1->Engine().SetTime(0, 0, 1);
            Form1->Engine().StartTimer();
            for (int i = 0; i < 2; ++i)
                Form1->Engine().Tick();
        }
        // ...and the user closes the program with the close glyph during its first play.
        if (play == 3)
            Form1->HoverImage9Click(Form1->HoverImage9);
    };
    LeapingCounter leaping;
    const ScopedServices closing([&](platform::Services& s) { s.ticks = &leaping; });
    Application->CreateForm(Form1);
    Application->CreateForm(frmActions);
    Application->CreateForm(frmMsg);
    frmActions->CheckBox3->SetChecked(true);
    frmActions->Edit1->SetText("p");
    frmActions->CheckBox4->SetChecked(true);
    frmActions->CheckBox6->SetChecked(true);
    frmActions->CheckBox7->SetChecked(true);
    frmActions->Edit2->SetText("u");
    Form1->Show();

    Form1->Engine().SetTime(0, 0, 2);
    Form1->Engine().StartTimer();
    for (int i = 0; i < 3; ++i)
        Form1->Engine().Tick();

    // The outer run's program and two plays, then the nested run's program and one play.
    const Log expected = {"open p", "built-in", "built-in", "open p", "built-in"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(Form1->Engine().state().TotalSeconds, 0) << "no loop restart";
}

} // namespace
