// The three dialogs on their own side: how the set-time dialog ends and what its boxes hold from
// one opening to the next, the actions dialog's first state, enabling rules, browse buttons,
// product page and hover table, the message window's close button and plain text, and placement
// kept after the first centring. Input goes through the window, so modal blocking applies.
#include "app/General.h"
#include "app/Maker.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "support/FakeServices.h"
#include "support/Wait.h"
#include "support/Widgets.h"
#include "toolkit/Application.h"

#include <QCursor>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;

class DialogTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(forms.ShowMain()); }
    ProgramForms forms{Form1, frmActions, frmSetTime, frmMsg};

    // Opens the set-time dialog, does `inside`, ends it by clicking `end`; gives the result.
    static int setTime(std::function<void()> inside, QWidget* end) {
        // ShowModal does not return until the dialog ends, so the steps and the ending click are
        // handed over before it is called. They run inside its modal loop, and `inside` and `end`
        // are captured by value.
        whenOpen(frmSetTime, [inside, end] {
            inside();
            click(end);
        });
        return frmSetTime->ShowModal();
    }
    // The box's text is selected before typing, so the keys replace it instead of adding to it: a
    // box holding "0" given "5" reads "5", not "05" or "50".
    static void type(TEdit* box, const QString& text) {
        click(box);
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Keeps a record of what the dialogs ask of the services, read back as services.log. The
    // product-page test expects exactly one "open" line per click.
    FakeServices services;
};

} // namespace

// ---- set-time dialog -------------------------------------------------------------------------

TEST_F(DialogTest, SetTimeEndsWithOneOnlyForOk) {
    struct Case {
        const char* name;
        QWidget* button;
        int result;
    };
    // HoverImage1 is the tick (OK), HoverImage2 the cross (Cancel) and SpeedButton3 the close
    // glyph. Only the tick gives 1.
    const Case cases[] = {
        {"OK", frmSetTime->HoverImage1, 1},
        {"Cancel", frmSetTime->HoverImage2, 2},
        {"close", frmSetTime->SpeedButton3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A result left from before the opening has no effect.
        frmSetTime->SetModalResult(1);
        EXPECT_EQ(setTime([] {}, c.button), c.result);
        // However the dialog ended, it is hidden once ShowModal has returned.
        EXPECT_FALSE(frmSetTime->isVisible());
    }
}

TEST_F(DialogTest, SetTimeFirstOpeningShowsZerosAndOkGivesThem) {
    QStringList texts;
    EXPECT_EQ(setTime(
                  [&] {
                      // The boxes are read in hours, minutes, seconds order (Edit3, Edit1, Edit2),
                      // the order the expected list follows.
                      texts << frmSetTime->Edit3->Text() << frmSetTime->Edit1->Text()
                            << frmSetTime->Edit2->Text();
                  },
                  frmSetTime->HoverImage1),
              1);
    EXPECT_EQ(texts, (QStringList{"0", "0", "0"}));
    // The up-downs' positions, not the box texts, are what OK hands on, and on a first opening all
    // three are 0.
    EXPECT_EQ(frmSetTime->UpDown3->Position(), 0);
    EXPECT_EQ(frmSetTime->UpDown1->Position(), 0);
    EXPECT_EQ(frmSetTime->UpDown2->Position(), 0);
}

TEST_F(DialogTest, TypedValuesStayBetweenOpeningsAndOnlyValidOnesCount) {
    QWidget* ok = frmSetTime->HoverImage1;
    QWidget* cancel = frmSetTime->HoverImage2;

    // Minutes set to 5, then Cancel: the next opening shows 5, and OK gives 5.
    EXPECT_EQ(setTime([] { type(frmSetTime->Edit1, "5"); }, cancel), 2);
    // Filled from inside the second opening, so it holds what the box showed then.
    QString shown;
    EXPECT_EQ(setTime([&] { shown = frmSetTime->Edit1->Text(); }, ok), 1);
    EXPECT_EQ(shown, "5");
    EXPECT_EQ(frmSetTime->UpDown1->Position(), 5);

    // A typed 75 minutes is out of range: the 5 stays in force, the box keeps the 75.
    EXPECT_EQ(setTime(
                  [] {
                      type(frmSetTime->Edit1, "75");
                      type(frmSetTime->Edit3, "12");
                      type(frmSetTime->Edit2, "59");
                  },
                  ok),
              1);
    // Hours and seconds are taken even though the minutes box was rejected: an out-of-range box
    // does not spoil the valid ones.
    EXPECT_EQ(frmSetTime->UpDown3->Position(), 12);
    EXPECT_EQ(frmSetTime->UpDown1->Position(), 5);
    EXPECT_EQ(frmSetTime->UpDown2->Position(), 59);
    // Reopening shows the rejected 75 still in the minutes box, while the minutes position stays
    // 5.
    EXPECT_EQ(setTime([&] { shown = frmSetTime->Edit1->Text(); }, cancel), 2);
    EXPECT_EQ(shown, "75");
}

TEST_F(DialogTest, SetTimeArrowsStopAtTheEndsOfEachRange) {
    // Pointers to members let the same steps run against each box and up-down pair; the hours
    // range tops out at 99, minutes and seconds at 59.
    struct Case {
        TUpDown* TfrmSetTime::*upDown;
        TEdit* TfrmSetTime::*edit;
        int max;
    };
    const Case cases[] = {{&TfrmSetTime::UpDown3, &TfrmSetTime::Edit3, 99},
                          {&TfrmSetTime::UpDown1, &TfrmSetTime::Edit1, 59},
                          {&TfrmSetTime::UpDown2, &TfrmSetTime::Edit2, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        // `->*` picks out this case's up-down from the dialog itself.
        TUpDown* upDown = frmSetTime->*c.upDown;
        TEdit* edit = frmSetTime->*c.edit;
        setTime(
            [&] {
                // For minutes: type 58, two up clicks give 59 and then stay at 59, and Up in the
                // box also stays at 59. Then type 1, and one Down plus one down click reach 0 and
                // stop there.
                type(edit, QString::number(c.max - 1));
                click(upDown->UpButton());
                click(upDown->UpButton());
                EXPECT_EQ(edit->Text(), QString::number(c.max));
                click(edit);
                key(edit, Qt::Key_Up);
                EXPECT_EQ(edit->Text(), QString::number(c.max));
                type(edit, "1");
                key(edit, Qt::Key_Down);
                click(upDown->DownButton());
                EXPECT_EQ(edit->Text(), "0");
            },
            frmSetTime->HoverImage1);
        // The dialog was ended with OK, so the 0 the arrows left is the position it keeps.
        EXPECT_EQ(upDown->Position(), 0);
    }
}

TEST_F(DialogTest, TabGoesHoursMinutesSecondsAndSkipsTheArrows) {
    QStringList order;
    setTime(
        [&] {
            // Seven presses record seven names, the six stops and then Edit3 again. This shows the
            // order wraps round and that no up-down arrow ever takes the focus.
            for (int i = 0; i < 7; ++i) {
                order << QApplication::focusWidget()->objectName();
                key(QApplication::focusWidget(), Qt::Key_Tab);
            }
        },
        frmSetTime->HoverImage2);
    // The dialog's buttons come after the boxes.
    EXPECT_EQ(order, (QStringList{"Edit3", "Edit1", "Edit2", "HoverImage1", "HoverImage2",
                                  "SpeedButton3", "Edit3"}));
}

TEST_F(DialogTest, EnterAndEscapeEndNeitherDialog) {
    // The same check runs on the set-time and actions dialogs, cast to their common TForm base.
    for (TForm* dialog : {static_cast<TForm*>(frmSetTime), static_cast<TForm*>(frmActions)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        bool stillOpen = false;
        whenOpen(dialog, [&] {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                key(focus, k);
            // Gives any close the keys might have queued time to happen before the dialog is
            // checked.
            testsupport::runEventsFor(100);
            stillOpen = dialog->isVisible() && dialog->Modal();
            // Closing the dialog here ends ShowModal with 2, the same result as Cancel, so a key
            // that did end the dialog would show only in stillOpen.
            dialog->Close();
        });
        EXPECT_EQ(dialog->ShowModal(), 2);
        EXPECT_TRUE(stillOpen);
    }
}

TEST_F(DialogTest, SetTimeButtonsLightUnderThePointerAndComeBackFromTheList) {
    frmSetTime->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmSetTime));
    struct Case {
        THoverImage* b;
        int index;
    };
    for (const Case& c : {Case{frmSetTime->HoverImage1, 0}, Case{frmSetTime->HoverImage2, 1}}) {
        SCOPED_TRACE(c.b->objectName().toStdString());
        // Until the pointer first leaves, the button shows its 48-pixel layout picture. After that
        // leave it shows the 32 by 32 image from ImageList1.
        EXPECT_EQ(c.b->Picture()->Width(), 48) << "the layout picture until the first leave";
        pointTo(c.b);
        EXPECT_TRUE(lit(c.b));
        // Moving onto the background image away from both buttons is what delivers the button's
        // leave.
        pointTo(frmSetTime->Image1->mapToGlobal(QPoint(20, 200)));
        EXPECT_TRUE(shows(c.b, frmSetTime->ImageList1, c.index));
        EXPECT_EQ(c.b->Picture()->Width(), 32);
        EXPECT_EQ(c.b->Picture()->Height(), 32);
    }
    frmSetTime->Close();
}

// ---- actions dialog --------------------------------------------------------------------------

TEST_F(DialogTest, ActionsDialogStartsFromTheLayoutValues) {
    TfrmActions* a = frmActions;
    struct Box {
        TCheckBox* box;
        bool ticked;
    };
    // Only "Sound alarm" (CheckBox1) starts ticked; every other listed box starts unticked.
    for (const Box& b :
         {Box{a->CheckBox1, true}, Box{a->CheckBox2, false}, Box{a->CheckBox3, false},
          Box{a->CheckBox4, false}, Box{a->CheckBox6, false}, Box{a->CheckBox7, false}})
        EXPECT_EQ(b.box->Checked(), b.ticked) << b.box->Caption().toStdString();
    EXPECT_TRUE(a->RadioButton1->Checked());
    EXPECT_FALSE(a->RadioButton2->Checked());
    EXPECT_EQ(a->Memo1->Text(), "Message:");
    EXPECT_FALSE(a->Memo1->Enabled());
    EXPECT_FALSE(a->RadioGroup1->Enabled());
    EXPECT_EQ(a->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(a->RadioGroup1->Items(), (QStringList{"Shutdown", "Restart", "Log off"}));
    EXPECT_EQ(a->Edit1->Text(), "");
    EXPECT_EQ(a->Edit2->Text(), kMakerAddress);
    EXPECT_EQ(a->Edit3->Text(), "");
    for (TEdit* e : {a->Edit1, a->Edit2, a->Edit3})
        EXPECT_TRUE(e->Enabled());
    // isVisibleTo asks whether the widget would show with the dialog, so the answer holds while
    // the dialog itself is hidden.
    EXPECT_FALSE(a->HoverImage6->isVisibleTo(a));
    EXPECT_FALSE(a->HoverImage7->isVisibleTo(a));
    EXPECT_EQ(a->size(), QSize(350, 474));
    EXPECT_EQ(a->windowTitle(), "Actions");
}

TEST_F(DialogTest, UntickingShowMessageDisablesTheMemoAndKeepsItsText) {
    TfrmActions* a = frmActions;
    whenOpen(a, [a] {
        // Clicks at (5, 8) inside the check box rather than at its centre.
        click(a->CheckBox2, {5, 8});
        EXPECT_TRUE(a->Memo1->Enabled());
        a->Memo1->SetText("Tea is ready\r\nsecond line");
        a->CheckBox2->setFocus();
        // Space on the focused box unticks it, the keyboard path to the same change as the click.
        key(a->CheckBox2, Qt::Key_Space);
        EXPECT_FALSE(a->CheckBox2->Checked());
        EXPECT_FALSE(a->Memo1->Enabled());
        // Disabling the memo keeps its text, with the "\r\n" line break intact.
        EXPECT_EQ(a->Memo1->Text(), "Tea is ready\r\nsecond line");

        click(a->CheckBox4, {5, 8});
        EXPECT_TRUE(a->RadioGroup1->Enabled());
        click(a->RadioGroup1->Button(2), {5, 8});
        // Unticking CheckBox4 disables the group but keeps item 2 chosen.
        click(a->CheckBox4, {5, 8});
        EXPECT_FALSE(a->RadioGroup1->Enabled());
        EXPECT_EQ(a->RadioGroup1->ItemIndex(), 2);

        // The sound source does not tick "Sound alarm", and neither depends on the other.
        click(a->CheckBox1, {5, 8});
        click(a->RadioButton2, {5, 8});
        EXPECT_TRUE(a->RadioButton2->Checked());
        EXPECT_FALSE(a->RadioButton1->Checked());
        EXPECT_EQ(a->RadioGroup1->ItemIndex(), 2) << "the sound source and the group are apart";
        EXPECT_FALSE(a->CheckBox1->Checked());
        click(a->HoverImage2); // the cross keeps it all, like the tick
    });
    // The cross ends the dialog with 2, and every change made inside it is still there afterwards.
    EXPECT_EQ(a->ShowModal(), 2);
    EXPECT_EQ(a->Memo1->Text(), "Tea is ready\r\nsecond line");
    EXPECT_EQ(a->RadioGroup1->ItemIndex(), 2);
    EXPECT_TRUE(a->RadioButton2->Checked());
    EXPECT_FALSE(a->CheckBox1->Checked());
}

TEST_F(DialogTest, TickAndCrossBothCloseAndKeepEveryChange) {
    TfrmActions* a = frmActions;
    for (THoverImage* end : {a->HoverImage1, a->HoverImage2}) {
        SCOPED_TRACE(end->objectName().toStdString());
        // Each pass gets its own address, so a value left over from the other pass cannot match.
        const QString url = "https://example.org/" + end->objectName();
        whenOpen(a, [&] {
            a->Edit2->SetText(url);
            // One click per pass over two passes ticks CheckBox7 and then unticks it.
            click(a->CheckBox7, {5, 8});
            click(end);
        });
        // The tick and the cross both end the actions dialog with 2.
        EXPECT_EQ(a->ShowModal(), 2);
        EXPECT_EQ(a->Edit2->Text(), url);
    }
    EXPECT_FALSE(a->CheckBox7->Checked()) << "ticked by the first opening, unticked by the second";
}

TEST_F(DialogTest, BrowseButtonsFillTheirBoxOnlyWhenAFileIsChosen) {
    TfrmActions* a = frmActions;
    struct Case {
        THoverImage* button;
        TOpenDialog* dialog;
        TEdit* box;
        const char* filter;
    };
    // HoverImage4 browses for a sound into Edit3 through OpenDialog1; HoverImage5 browses for a
    // program into Edit1 through OpenDialog2.
    const Case cases[] = {{a->HoverImage4, a->OpenDialog1, a->Edit3, "WAV Sound File|*.WAV"},
                          {a->HoverImage5, a->OpenDialog2, a->Edit1, "Executable Files|*.exe"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(c.dialog->Filter(), c.filter);
        std::optional<QString> answer;
        int asked = 0;
        // The chooser gives back `answer` and counts each call. While `answer` is empty, the click
        // acts as a cancelled choice.
        c.dialog->SetChooser([&](QWidget*, const QStringList&, const QString&) {
            ++asked;
            return answer;
        });
        whenOpen(a, [&] {
            c.box->SetText("typed by hand");
            click(c.button);
            EXPECT_EQ(c.box->Text(), "typed by hand") << "a cancelled choice changes nothing";
            answer = "/home/user/Sounds/bell ring.WAV";
            click(c.button);
            EXPECT_EQ(c.box->Text(), "/home/user/Sounds/bell ring.WAV");
            click(a->HoverImage1);
        });
        a->ShowModal();
        // Both clicks reached the chooser, including the one whose choice was cancelled.
        EXPECT_EQ(asked, 2);
    }
    EXPECT_FALSE(a->CheckBox1->isChecked() && a->CheckBox3->Checked())
        << "choosing a file ticks nothing";
    EXPECT_FALSE(a->CheckBox3->Checked());
}

TEST_F(DialogTest, QuestionMarkAndHiddenFolderOpenTheProductPage) {
    whenOpen(frmActions, [&] {
        click(frmActions->HoverImage3);
        // Hidden, so no pointer reaches it; its click is bound to the same handler.
        frmActions->HoverImage7->OnClick(frmActions->HoverImage7);
        EXPECT_TRUE(frmActions->isVisible()) << "the dialog stays open";
        frmActions->Close();
    });
    frmActions->ShowModal();
    // Two clicks, one on the question mark and one through the hidden folder's handler, give two
    // identical "open" lines.
    const std::string opened = "open " + std::string(kProductPage);
    EXPECT_EQ(services.log, (Log{opened, opened}));
}

TEST_F(DialogTest, ActionsButtonsLightAndEachLeaveRestoresOnlyItsOwnPicture) {
    TfrmActions* a = frmActions;
    a->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a));
    struct Case {
        THoverImage* b;
        TImageList* list;
        int index;
    };
    const Case cases[] = {{a->HoverImage1, a->ImageList1, 0},
                          {a->HoverImage2, a->ImageList1, 1},
                          {a->HoverImage3, a->ImageList1, 2},
                          {a->HoverImage4, a->ImageList2, 0},
                          {a->HoverImage5, a->ImageList2, 0}};
    // A point on the background image, off every button, used to make the pointer leave.
    const QPoint away = a->Image1->mapToGlobal(QPoint(330, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b->objectName().toStdString());
        // The browse button not under test is painted red first, so a leave that restored every
        // picture would be caught by the check below.
        PaintImageRed(a->HoverImage5 == c.b ? a->HoverImage4 : a->HoverImage5);
        pointTo(c.b);
        EXPECT_TRUE(lit(c.b));
        pointTo(away);
        EXPECT_TRUE(shows(c.b, c.list, c.index));
        THoverImage* other = a->HoverImage5 == c.b ? a->HoverImage4 : a->HoverImage5;
        EXPECT_TRUE(lit(other)) << "a leave restores only the image the pointer left";
        // Puts the other browse button's picture back by calling the leave handler with that
        // button as sender, before the next case paints again.
        a->HoverImage4MouseLeave(other);
    }
    // The hidden folder has its own restore row; the headphones have no events at all.
    a->HoverImage7MouseEnter(a->HoverImage7);
    EXPECT_TRUE(lit(a->HoverImage7));
    a->HoverImage7MouseLeave(a->HoverImage7);
    EXPECT_TRUE(shows(a->HoverImage7, a->ImageList1, 3));
    EXPECT_FALSE(a->HoverImage6->OnMouseEnter || a->HoverImage6->OnMouseLeave ||
                 a->HoverImage6->OnClick);
    a->Close();
}

// ---- message window --------------------------------------------------------------------------

TEST_F(DialogTest, MessageWindowShowsWithoutWaitingAndItsButtonHidesIt) {
    TfrmMsg* m = frmMsg;
    EXPECT_EQ(m->RichEdit1->Text(), "Message:");
    EXPECT_EQ(m->size(), QSize(599, 101));
    // The text holds markup, an entity and a "\r\n" break.
    m->RichEdit1->SetText("<b>Tea</b> &amp; toast\r\nline two");
    m->Show(); // returns at once: modeless
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    EXPECT_FALSE(m->Modal());
    // The markup and entity stay literal, so the text is taken as plain, and "\r\n" becomes one
    // line break.
    EXPECT_EQ(m->RichEdit1->toPlainText(), "<b>Tea</b> &amp; toast\nline two");
    // The main window stays enabled because the message window does not block it.
    EXPECT_TRUE(Form1->isEnabled());
    click(m->SpeedButton1);
    EXPECT_FALSE(m->isVisible());
    // Text() gives the "\r\n" form back after the hide.
    EXPECT_EQ(m->RichEdit1->Text(), "<b>Tea</b> &amp; toast\r\nline two") << "text stays";
}

TEST_F(DialogTest, MessageShowsThreeLinesInsideItsBorder) {
    TRichEdit* text = frmMsg->RichEdit1;
    frmMsg->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMsg));
    // The bottom of the last line, measured without scrolling to it.
    const auto lastLineBottom = [text] {
        QTextCursor end(text->document());
        end.movePosition(QTextCursor::End);
        return text->cursorRect(end).bottom();
    };
    text->SetText("one\r\ntwo\r\nthree");
    // Three lines end above the viewport's bottom, while a fourth reaches or passes it, so exactly
    // three lines fit.
    EXPECT_LT(lastLineBottom(), text->viewport()->height()) << "three fit";
    text->SetText("one\r\ntwo\r\nthree\r\nfour");
    EXPECT_GE(lastLineBottom(), text->viewport()->height()) << "four do not";
    // The viewport is inset 2 pixels on each side, the width of the border.
    EXPECT_EQ(text->viewport()->geometry(), text->rect().adjusted(2, 2, -2, -2));
    frmMsg->Close();
}

// The message shows as the layout has it, aqua on black with nothing highlighted, and a key
// pressed at once adds to the message instead of replacing it.
TEST_F(DialogTest, MessageWindowOpensWithItsTextUnselectedInAquaOnBlack) {
    // Whatever the actions dialog's memo holds is what ShowMsg is expected to show.
    frmActions->Memo1->SetText("Tea is ready\r\nand the toast");
    Form1->ShowMsg();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMsg));
    TRichEdit* text = frmMsg->RichEdit1;
    // Focus may arrive after the window is exposed, so it is polled for up to 2000 ms.
    ASSERT_TRUE(testsupport::waitUntil([&] { return text->hasFocus(); }, 2000));
    EXPECT_FALSE(text->textCursor().hasSelection());

    // Aqua text, and nowhere the navy ground of selected text.
    const QImage shot = text->grab().toImage();
    int aqua = 0, navy = 0;
    // Counts exact aqua (0x00FFFF) text pixels and navy (0x000080) selection-ground pixels,
    // ignoring alpha.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y) & 0xFFFFFF;
            aqua += p == 0x00FFFF;
            navy += p == 0x000080;
        }
    // More than 50 aqua pixels means the text was drawn in aqua at all.
    EXPECT_GT(aqua, 50);
    EXPECT_EQ(navy, 0);

    // With nothing selected, X is inserted and the whole message survives; with the text selected,
    // X would have replaced it.
    key(text, Qt::Key_X);
    EXPECT_TRUE(text->Text().contains("Tea is ready\r\nand the toast"))
        << text->Text().toStdString();
}

// ---- placement -------------------------------------------------------------------------------

TEST_F(DialogTest, EachDialogIsCentredOverTheMainWindowFirstAndThenStaysWhereItWasLeft) {
    Form1->move(200, 150);
    for (TForm* d : {static_cast<TForm*>(frmActions), static_cast<TForm*>(frmSetTime),
                     static_cast<TForm*>(frmMsg)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        const QRect main = Form1->geometry();
        // Centring uses integer division. For example, with the main window at (200, 150), 500
        // wide, and a dialog 350 wide, x is 200 + 150 / 2 = 275, and an odd leftover pixel is
        // dropped.
        const QPoint centred(main.x() + (main.width() - d->width()) / 2,
                             main.y() + (main.height() - d->height()) / 2);
        d->Show();
        EXPECT_EQ(d->pos(), centred);
        d->move(centred + QPoint(123, 45));
        d->Close();
        Form1->move(260, 170); // the main window moving later changes nothing for it
        d->Show();
        EXPECT_EQ(d->pos(), centred + QPoint(123, 45));
        d->Close();
        // Moves the main window back so the next dialog is centred from the same place.
        Form1->move(200, 150);
    }
}

// ---- with the main window --------------------------------------------------------------------

TEST_F(DialogTest, TheCountdownGoesOnWhileTheSetTimeDialogIsOpen) {
    // A 30-second countdown is started before the dialog opens, so it is already running while the
    // dialog is up.
    Form1->Engine().SetTime(0, 0, 30);
    Form1->Engine().StartTimer();
    int during = 30;
    whenOpen(frmSetTime, [&] {
        // Waits up to 5 s for at least one tick while the modal dialog is open.
        testsupport::waitUntil([&] { return Form1->Engine().state().TotalSeconds < 30; }, 5000);
        during = Form1->Engine().state().TotalSeconds;
        click(frmSetTime->HoverImage2);
    });
    // The main window's HoverImage2 opens the set-time dialog, where the queued steps click
    // Cancel.
    Form1->HoverImage2Click(Form1->HoverImage2);
    EXPECT_LT(during, 30);
    EXPECT_TRUE(Form1->Engine().running()) << "Cancel leaves the countdown alone";
    // Stops the countdown so it does not keep running past this test.
    Form1->Engine().StopAndReset();
}

TEST_F(DialogTest, SetTimerWithTypedValuesSetsTheCountdown) {
    whenOpen(frmSetTime, [] {
        type(frmSetTime->Edit3, "1");
        type(frmSetTime->Edit1, "2");
        type(frmSetTime->Edit2, "3");
        click(frmSetTime->HoverImage1);
    });
    Form1->HoverImage2Click(Form1->HoverImage2);
    const engine::TimerState& s = Form1->Engine().state();
    EXPECT_EQ(s.Hours, 1);
    EXPECT_EQ(s.Minutes, 2);
    EXPECT_EQ(s.Seconds, 3);
    // 1 × 3600 + 2 × 60 + 3 = 3723 seconds.
    EXPECT_EQ(s.TotalSeconds, 3723);
}
