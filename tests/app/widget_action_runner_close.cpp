// Closing the program during the alarm: the run finishes its steps, but makes no power-off,
// restart or log-off request once the user has asked the program to end. (Its own test program,
// since the end of the program cannot be taken back.)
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

TEST(ActionRunnerClose, FinishesTheRunButAsksForNoShutdownAfterTheUserQuit) {
    testsupport::FakeServices services;
    const Log& log = services.log;
    // The user closes the program with the close glyph during the second play.
    services.sound.onBuiltIn = [](int play) {
        if (play == 2)
            Form1->HoverImage9Click(Form1->HoverImage9);
    };
    LeapingCounter leaping;
    const ScopedServices closing([&](platform::Services& s) { s.ticks = &leaping; });
    Application->CreateForm(Form1);
    Application->CreateForm(frmActions);
    Application->CreateForm(frmMsg);
    frmActions->CheckBox4->SetChecked(true);
    frmActions->CheckBox6->SetChecked(true);
    frmActions->CheckBox7->SetChecked(true);
    frmActions->Edit2->SetText("u");
    Form1->Show();

    Form1->Engine().SetTime(0, 0, 2);
    Form1->Engine().StartTimer();
    for (int i = 0; i < 3; ++i)
        Form1->Engine().Tick();

    const Log expected = {"built-in", "built-in", "built-in", "built-in", "built-in", "open u"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(Form1->Engine().state().TotalSeconds, 2) << "the loop restart still happens";
}

} // namespace
