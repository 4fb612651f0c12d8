// The program by keyboard alone: Tab through the main window's command bar, link and glyphs,
// each focused control lit by its own hover handlers; one hot control for pointer and focus
// together; Space and Enter as clicks; the dialogs' picture buttons after their other controls;
// what the digits tell a screen reader the timer is doing.
#include "app/Look.h"
#include "app/Maker.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "support/Expiry.h"
#include "support/FakeServices.h"
#include "support/Wait.h"
#include "support/Widgets.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// A key pressed and released where the focus is, as the window system delivers it.
void press(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(QApplication::focusWidget()->window()->windowHandle(), k, mods);
}

// A key held down: the window system's repeated presses.
void repeat(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent e(QEvent::KeyPress, k, mods, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
}

bool anyRed(TImage* b) {
    const QImage& img = b->Picture()->Bitmap()->image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF0000)
                return true;
    return false;
}

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(forms.ShowMain());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        pointTo(Form1->mapToGlobal(QPoint(8, 200))); // the background: no component
        f = Form1;
    }

    // The main window's tab stops, in the order Tab takes them.
    std::vector<QWidget*> tabOrder() const {
        return {f->HoverImage4, f->HoverImage5,  f->HoverImage1, f->HoverImage2,
                f->HoverImage6, f->HoverImage7,  f->HoverImage8, f->HoverImage3,
                f->Label2,      f->HoverImage10, f->HoverImage9};
    }

    // Whether a tab stop of the main window shows its hover look: a command button red with its
    // hint in the status line, the link red, a glyph with red in it.
    bool looksHot(QWidget* w) const {
        if (w == f->Label2)
            return f->Label2->FontColor() == look::LinkRed;
        auto* b = qobject_cast<THoverImage*>(w);
        if (b == f->HoverImage9 || b == f->HoverImage10)
            return anyRed(b);
        return lit(b) && f->Label6->Caption() == b->Hint();
    }
    // The tab stops that show their hover look, by name.
    QStringList hot() const {
        QStringList names;
        for (QWidget* w : tabOrder())
            if (looksHot(w))
                names << w->objectName();
        return names;
    }

    ProgramForms forms{Form1, frmActions, frmSetTime, frmMsg};
    FakeServices services;
    TForm1* f = nullptr;
};

} // namespace

TEST_F(KeyboardTest, NothingIsFocusedOrLitBeforeTheFirstTabThenTabGoesRoundTheBarBothWays) {
    EXPECT_EQ(QApplication::focusWidget(), f) << "the window keeps the focus itself";
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    EXPECT_EQ(f->Engine().state().TotalSeconds, 0);
    EXPECT_EQ(hot(), QStringList());
    EXPECT_EQ(f->Label6->Caption(), "");

    std::vector<QWidget*> order = tabOrder();
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // Twice round: the last stop leads to the first again.
        for (int round = 0; round < 2; ++round) {
            for (QWidget* w : order) {
                SCOPED_TRACE(testing::Message() << (k == Qt::Key_Tab ? "Tab " : "Shift+Tab ")
                                                << w->objectName().toStdString());
                press(k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                EXPECT_EQ(QApplication::focusWidget(), w);
                EXPECT_EQ(hot(), QStringList{w->objectName()});
            }
        }
        // Backwards from the stop before the first: one step back is the last.
        std::reverse(order.begin(), order.end());
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }
}

TEST_F(KeyboardTest, PointerAndFocusShareOneHotControlTheLaterWins) {
    pointTo(f->HoverImage6);
    EXPECT_EQ(hot(), QStringList{"HoverImage6"});
    f->HoverImage7->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(hot(), QStringList{"HoverImage7"}) << "the focus moved last";
    pointTo(centre(f->HoverImage6) + QPoint(4, 4)); // still over the same button: no enter
    EXPECT_EQ(hot(), QStringList{"HoverImage7"});
    pointTo(f->HoverImage8);
    EXPECT_EQ(hot(), QStringList{"HoverImage8"}) << "the pointer came over a button last";
    f->Label2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(hot(), QStringList{"Label2"});
    pointTo(f->HoverImage9);
    EXPECT_EQ(hot(), QStringList{"HoverImage9"});
    EXPECT_EQ(f->Label6->Caption(), "") << "the glyph clears nothing, but the link's leave did";
}

// A mouse user sees what a mouse user always saw: clicks give no control the focus, so nothing
// stays lit once the pointer has gone.
TEST_F(KeyboardTest, ClicksMoveNoFocusAndNothingStaysLitWhenThePointerLeaves) {
    for (QWidget* w : tabOrder()) {
        if (w == f->HoverImage1 || w == f->HoverImage2 || w == f->HoverImage9 ||
            w == f->HoverImage10)
            continue; // a dialog, the end, the taskbar
        SCOPED_TRACE(w->objectName().toStdString());
        pointTo(w);
        click(w);
        pointTo(f->mapToGlobal(QPoint(8, 200)));
        EXPECT_EQ(QApplication::focusWidget(), f);
        EXPECT_EQ(hot(), QStringList());
        EXPECT_EQ(f->Label6->Caption(), "");
    }
}

TEST_F(KeyboardTest, SpaceAndEnterPressTheFocusedButtonOncePerKeyShiftForTheHourStep) {
    struct Case {
        const char* what;
        THoverImage* TForm1::*button;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool held;
        int change; // in seconds
    };
    const Case cases[] = {
        {"Enter on Increase", &TForm1::HoverImage4, Qt::Key_Return, {}, false, 60},
        {"Space on Increase", &TForm1::HoverImage4, Qt::Key_Space, {}, false, 60},
        {"keypad Enter on Increase", &TForm1::HoverImage4, Qt::Key_Enter, Qt::KeypadModifier, false,
         60},
        {"Shift+Enter on Increase", &TForm1::HoverImage4, Qt::Key_Return, Qt::ShiftModifier, false,
         3600},
        {"Shift+Space on Increase", &TForm1::HoverImage4, Qt::Key_Space, Qt::ShiftModifier, false,
         3600},
        {"Enter on Decrease", &TForm1::HoverImage5, Qt::Key_Return, {}, false, -60},
        {"Shift+Space on Decrease", &TForm1::HoverImage5, Qt::Key_Space, Qt::ShiftModifier, false,
         -3600},
        {"Enter held on Increase", &TForm1::HoverImage4, Qt::Key_Return, {}, true, 0},
        {"Shift+Space held on Decrease", &TForm1::HoverImage5, Qt::Key_Space, Qt::ShiftModifier,
         true, 0},
        {"Ctrl+Enter on Increase", &TForm1::HoverImage4, Qt::Key_Return, Qt::ControlModifier, false,
         0},
        {"a letter on Increase", &TForm1::HoverImage4, Qt::Key_A, {}, false, 0},
    };
    f->Engine().SetTime(2, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (f->*c.button)->setFocus(Qt::TabFocusReason);
        const int before = f->Engine().state().TotalSeconds;
        if (c.held)
            repeat(c.key, c.mods);
        else
            press(c.key, c.mods);
        EXPECT_EQ(f->Engine().state().TotalSeconds - before, c.change);
    }
}

TEST_F(KeyboardTest, EnterOnEachCommandDoesWhatItsClickDoes) {
    f->Engine().SetTime(0, 5, 0);
    f->HoverImage6->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_TRUE(f->Timer1->Enabled()) << "Start";
    EXPECT_EQ(f->Label6->Caption(), "Start timer") << "the hint stays as after a click";
    EXPECT_FALSE(lit(f->HoverImage6)) << "and the button has its picture back";
    f->HoverImage7->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_FALSE(f->Timer1->Enabled()) << "Pause";
    f->HoverImage3->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_TRUE(f->Engine().state().StopwatchMode) << "Stopwatch";
    f->HoverImage8->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_FALSE(f->Engine().state().StopwatchMode) << "Stop and reset";
    EXPECT_FALSE(f->Timer1->Enabled());

    f->Label2->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(services.log, Log{}) << "a link takes Enter only";
    press(Qt::Key_Return);
    EXPECT_EQ(services.log, Log{"open " + std::string(kMakerAddress)});
}

// ---- the dialogs -----------------------------------------------------------------------------

TEST_F(KeyboardTest, SetTimeTabsToItsButtonsAfterTheBoxesAndSpaceOrEnterPressesThem) {
    struct Case {
        Qt::Key key;
        int tabs; // from the hours box
        int result;
    };
    // Tick, cross and close glyph, each reached by Tab and pressed by a key.
    for (const Case& c : {Case{Qt::Key_Space, 3, 1}, Case{Qt::Key_Return, 4, 2},
                          Case{Qt::Key_Space, 5, 2}, Case{Qt::Key_Return, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << c.tabs << " tabs");
        QStringList order;
        bool litWhenFocused = false;
        whenOpen(frmSetTime, [&] {
            for (int i = 0; i < c.tabs; ++i) {
                order << QApplication::focusWidget()->objectName();
                press(Qt::Key_Tab);
            }
            QWidget* w = QApplication::focusWidget();
            order << w->objectName();
            if (auto* b = qobject_cast<THoverImage*>(w))
                litWhenFocused = lit(b);
            else if (auto* s = qobject_cast<TSpeedButton*>(w))
                litWhenFocused = s->Hot();
            press(c.key);
        });
        EXPECT_EQ(frmSetTime->ShowModal(), c.result);
        const QStringList all{"Edit3",       "Edit1",       "Edit2",
                              "HoverImage1", "HoverImage2", "SpeedButton3"};
        EXPECT_EQ(order, all.mid(0, c.tabs + 1));
        EXPECT_TRUE(litWhenFocused);
    }
    EXPECT_TRUE(shows(frmSetTime->HoverImage1, frmSetTime->ImageList1, 0))
        << "the focus left with the dialog, and the tick has its picture back";
}

TEST_F(KeyboardTest, ActionsButtonsComeAfterTheNumberedControlsEachLitInTurn) {
    QStringList order;
    QStringList litOnes;
    whenOpen(frmActions, [&] {
        frmActions->Edit3->setFocus(Qt::TabFocusReason); // the last of the numbered controls
        for (int i = 0; i < 6; ++i) {
            press(Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            order << w->objectName();
            for (THoverImage* b :
                 {frmActions->HoverImage1, frmActions->HoverImage2, frmActions->HoverImage3,
                  frmActions->HoverImage4, frmActions->HoverImage5})
                if (lit(b))
                    litOnes << b->objectName();
            litOnes << "|";
        }
        // Shift+Tab back from the first control to the cross, which Enter presses.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Return);
    });
    EXPECT_EQ(frmActions->ShowModal(), 2);
    EXPECT_EQ(order, (QStringList{"HoverImage4", "HoverImage5", "HoverImage1", "HoverImage2",
                                  "HoverImage3", "CheckBox1"}));
    EXPECT_EQ(litOnes, (QStringList{"HoverImage4", "|", "HoverImage5", "|", "HoverImage1", "|",
                                    "HoverImage2", "|", "HoverImage3", "|", "|"}));
}

TEST_F(KeyboardTest, MessageWindowClosesByTabAndSpace) {
    frmMsg->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMsg));
    EXPECT_EQ(QApplication::focusWidget(), frmMsg->RichEdit1);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), frmMsg->SpeedButton1);
    EXPECT_TRUE(frmMsg->SpeedButton1->Hot());
    press(Qt::Key_Space);
    EXPECT_FALSE(frmMsg->isVisible());
}

// ---- what a screen reader is told -------------------------------------------------------------

TEST_F(KeyboardTest, TheDigitsSayWhatTheTimerIsDoing) {
    QAccessibleInterface* digits = accessible(f->PaintBox1);
    auto says = [&] {
        return digits->text(QAccessible::Description);
    };
    EXPECT_EQ(says(), "stopped");
    f->Engine().SetTime(0, 0, 3);
    f->HoverImage6Click(f->HoverImage6);
    EXPECT_EQ(says(), "counting down");
    f->HoverImage7Click(f->HoverImage7);
    EXPECT_EQ(says(), "paused");
    f->HoverImage3Click(f->HoverImage3);
    EXPECT_EQ(says(), "stopwatch");
    f->HoverImage8Click(f->HoverImage8);
    EXPECT_EQ(says(), "stopped");
    EXPECT_EQ(accessibleText(f->PaintBox1), "00:00:00") << "the text stays the digits";

    frmActions->CheckBox1->SetChecked(false); // no alarm: the run ends at once
    expireCountdown(f, 1);
    EXPECT_EQ(says(), "time is up");
    f->HoverImage4MouseDown(f->HoverImage4, TMouseButton::mbLeft, {}, 0, 0);
    EXPECT_EQ(says(), "stopped") << "until the next command";

    // With the loop on, the countdown goes on: the alarm itself hears "counting down".
    frmActions->CheckBox1->SetChecked(true);
    frmActions->CheckBox6->SetChecked(true);
    QStringList during;
    services.sound.onBuiltIn = [&](int) {
        during << says();
    };
    const ScopedServices quick([](platform::Services& s) {
        static LeapingCounter counter;
        s.ticks = &counter;
    });
    expireCountdown(f, 1);
    EXPECT_EQ(during, QStringList(5, "counting down"));
    EXPECT_EQ(says(), "counting down");
    EXPECT_TRUE(f->Timer1->Enabled());
}
