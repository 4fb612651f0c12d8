// The main window with its dialogs: "Set timer" takes the three values only on OK, "Set Actions"
// rewrites the summary line from the ticked boxes, and both restore the bar before opening; the
// status line keeps the hint only while the pointer is still on the button.
#include "app/General.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "support/FakeServices.h"
#include "support/Widgets.h"
#include "toolkit/Application.h"

#include <QCursor>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Each test starts with the main window shown through ProgramForms, which holds Form1, frmActions
// and frmSetTime; if ShowMain fails, the ASSERT stops the test before its body runs.
class DialogsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(forms.ShowMain()); }
    FakeServices services;
    ProgramForms forms{Form1, frmActions, frmSetTime};
};

} // namespace

// The expectations map UpDown3 to hours, UpDown1 to minutes and UpDown2 to seconds, so the second
// pass gives 1*3600 + 2*60 + 3 = 3723 seconds.
TEST_F(DialogsTest, SetTimerTakesTheValuesOnlyOnOk) {
    Form1->Engine().SetTime(0, 0, 42);
    whenOpen(frmSetTime, [] {
        frmSetTime->UpDown3->SetPosition(5);
        frmSetTime->UpDown1->SetPosition(6);
        frmSetTime->UpDown2->SetPosition(7);
        // Closing with no modal result must throw the three new positions away, so the 42 seconds
        // set above are expected to remain.
        frmSetTime->Close();
    });
    Form1->HoverImage2Click(Form1->HoverImage2);
    EXPECT_EQ(Form1->Engine().state().TotalSeconds, 42);

    whenOpen(frmSetTime, [] {
        frmSetTime->UpDown3->SetPosition(1);
        frmSetTime->UpDown1->SetPosition(2);
        frmSetTime->UpDown2->SetPosition(3);
        frmSetTime->SetModalResult(1);
    });
    Form1->HoverImage2Click(Form1->HoverImage2);
    const engine::TimerState& s = Form1->Engine().state();
    EXPECT_EQ(s.TotalSeconds, 3723);
    EXPECT_EQ(s.Hours, 1);
    EXPECT_EQ(s.Minutes, 2);
    EXPECT_EQ(s.Seconds, 3);
}

// Tick order on screen does not matter: the summary always lists alarm, message, execute, shutdown
// and URL in that order, each followed by "; ". The loop box (CheckBox6) adds nothing, so loop
// alone still gives "Action: ".
TEST_F(DialogsTest, SummaryLineFollowsTheTickedBoxesInItsOwnOrder) {
    struct Case {
        bool alarm, message, execute, shutdown, url, loop;
        const char* expected;
    };
    const Case cases[] = {
        {false, false, false, false, false, false, "Action: "},
        {false, false, false, false, false, true, "Action: "},
        {true, false, false, false, false, false, "Action: alarm; "},
        {false, true, false, true, false, false, "Action: message; shutdown; "},
        {true, true, true, true, true, true, "Action: alarm; message; execute; shutdown; URL; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Capturing c by reference works because the dialog opens and runs this lambda during the
        // click below, inside the same iteration.
        whenOpen(frmActions, [&] {
            frmActions->CheckBox1->SetChecked(c.alarm);
            frmActions->CheckBox2->SetChecked(c.message);
            frmActions->CheckBox3->SetChecked(c.execute);
            frmActions->CheckBox4->SetChecked(c.shutdown);
            frmActions->CheckBox7->SetChecked(c.url);
            frmActions->CheckBox6->SetChecked(c.loop);
            frmActions->Close();
        });
        Form1->HoverImage1Click(Form1->HoverImage1);
        EXPECT_EQ(Form1->Label4->Caption(), c.expected);
    }
}

// A pointer to member lets one loop drive both buttons. index is the button's resting picture in
// ImageList2. HoverImage3 is painted red first, so the check covers the whole bar and not only the
// clicked button.
TEST_F(DialogsTest, AClickOnADialogButtonRestoresTheBarBeforeTheDialogOpens) {
    struct Case {
        THoverImage* TForm1::*button;
        int index;
        TForm* dialog;
    };
    const Case cases[] = {{&TForm1::HoverImage2, 4, frmSetTime},
                          {&TForm1::HoverImage1, 2, frmActions}};
    for (const Case& c : cases) {
        THoverImage* b = Form1->*c.button;
        SCOPED_TRACE(b->Hint().toStdString());
        // Pointing first lights the button and sets its hint, so a normal picture inside the
        // dialog can only come from the click.
        pointTo(b);
        PaintImageRed(Form1->HoverImage3);
        bool normalWhileOpen = false;
        QString statusWhileOpen;
        bool pointerOnDialog = false;
        whenOpen(c.dialog, [&] {
            normalWhileOpen = shows(b, Form1->ImageList2, c.index) &&
                              shows(Form1->HoverImage3, Form1->ImageList2, 3);
            statusWhileOpen = Form1->Label6->Caption();
            // Whether the dialog lies under the pointer decides whether a leave should already
            // have cleared the hint.
            pointerOnDialog = c.dialog->geometry().contains(QCursor::pos());
            c.dialog->Close();
        });
        click(b);
        EXPECT_TRUE(normalWhileOpen);
        // The hint stays while the pointer is on the button; a dialog opened over the pointer
        // means the pointer has left it.
        EXPECT_EQ(statusWhileOpen, pointerOnDialog ? QString() : b->Hint());
    }
}
