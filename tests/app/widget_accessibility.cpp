// The windows as a screen reader sees them: no control without a name, the time set and
// started through accessible actions alone, the digits as the text they show.
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "support/FakeServices.h"
#include "support/Widgets.h"
#include "toolkit/Application.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testsupport::accessible;
using testsupport::accessibleText;
using testsupport::ProgramForms;

// Every object of the window's accessible tree that is shown when the window is.
void shownNodes(QAccessibleInterface* node, QWidget* window, QList<QAccessibleInterface*>& out) {
    // Depth first, so each node comes before its descendants; a child whose object is no widget,
    // or a widget hidden while the window is shown, is skipped together with all of its subtree.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        auto* w = qobject_cast<QWidget*>(child->object());
        if (!w || !w->isVisibleTo(window))
            continue;
        out << child;
        shownNodes(child, window, out);
    }
}

// Returns the first shown node, in that order, with the role and the accessible name, or null when
// none matches; the window's own node is never a candidate.
QAccessibleInterface* named(QWidget* window, QAccessible::Role role, const QString& name) {
    QList<QAccessibleInterface*> nodes;
    shownNodes(accessible(window), window, nodes);
    for (QAccessibleInterface* n : nodes) {
        if (n->role() == role && n->text(QAccessible::Name) == name)
            return n;
    }
    return nullptr;
}

// Runs the given action, or the press action when none is given; a null node fails the test here
// and returns from this function before it is used.
void press(QAccessibleInterface* node, const QString& action = {}) {
    ASSERT_NE(node, nullptr);
    node->actionInterface()->doAction(action.isEmpty() ? QAccessibleActionInterface::pressAction()
                                                       : action);
}

// The fake services are declared before the forms, so they are built first and destroyed last,
// after the windows that use them; SetUp fails the test when the main window cannot be shown.
class AccessibilityTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(forms.ShowMain()); }
    testsupport::FakeServices services;
    ProgramForms forms{Form1, frmActions, frmSetTime, frmMsg};
};

} // namespace

TEST_F(AccessibilityTest, EveryControlAReaderCanReachHasAName) {
    const QAccessible::Role needName[] = {QAccessible::Button,   QAccessible::EditableText,
                                          QAccessible::CheckBox, QAccessible::RadioButton,
                                          QAccessible::Link,     QAccessible::Grouping,
                                          QAccessible::Window,   QAccessible::Dialog};
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(frmActions),
                        static_cast<TForm*>(frmSetTime), static_cast<TForm*>(frmMsg)}) {
        // The form's own node goes in first, since shownNodes collects only children, so the
        // form's window or dialog role is checked as well.
        QList<QAccessibleInterface*> nodes{accessible(form)};
        shownNodes(accessible(form), form, nodes);
        int buttons = 0;
        for (QAccessibleInterface* n : nodes) {
            if (std::find(std::begin(needName), std::end(needName), n->role()) ==
                std::end(needName))
                continue;
            // Buttons are counted so that a form whose buttons have all left the tree fails,
            // instead of passing with nothing checked.
            buttons += n->role() == QAccessible::Button;
            EXPECT_FALSE(n->text(QAccessible::Name).isEmpty())
                << form->objectName().toStdString() << "."
                << n->object()->objectName().toStdString() << " has no name";
        }
        EXPECT_GT(buttons, 0) << form->objectName().toStdString();
    }
}

TEST_F(AccessibilityTest, TimeSetAndStartedThroughAccessibleActionsAlone) {
    // Pressing the set-time button below does not return until the dialog has closed, so this
    // timer does the dialog's work from inside that wait: every 5 ms it checks whether the dialog
    // is modal yet, then stops, fills the three boxes and presses OK.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [&] {
        if (!frmSetTime->Modal())
            return;
        poll->stop();
        poll->deleteLater();
        // The boxes are found by the names of their labels.
        const std::pair<const char*, const char*> values[] = {
            {"Hour", "1"}, {"Minutes", "2"}, {"Seconds", "3"}};
        for (auto [name, value] : values) {
            QAccessibleInterface* box = named(frmSetTime, QAccessible::EditableText, name);
            ASSERT_NE(box, nullptr) << name;
            QAccessibleEditableTextInterface* edit = box->editableTextInterface();
            // Replaces the box's whole text, from offset 0 to its character count, as a reader's
            // editing would.
            edit->replaceText(0, box->textInterface()->characterCount(), value);
        }
        press(named(frmSetTime, QAccessible::Button, "OK"));
    });
    poll->start();

    press(accessible(Form1->HoverImage2));
    EXPECT_FALSE(frmSetTime->isVisible()) << "the action waited for the dialog";
    // One hour, two minutes and three seconds: 3600 + 120 + 3 = 3723.
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1->Engine().state().TotalSeconds == 3723; }));
    EXPECT_FALSE(frmSetTime->isVisible());
    EXPECT_EQ(accessibleText(Form1->PaintBox1), "01:02:03");
    EXPECT_EQ(accessible(Form1->PaintBox1)->text(QAccessible::Name), "01:02:03");
    // The second display shows the same total in seconds, six digits wide.
    EXPECT_EQ(accessibleText(Form1->ptBoxTotTracks), "003723");

    // The tick source is still off right after the press and comes on only later, through the
    // event loop.
    press(accessible(Form1->HoverImage6));
    EXPECT_FALSE(Form1->Timer1->Enabled());
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1->Timer1->Enabled(); }));
    // One tick takes 3723 to 3722, shown as 01:02:02; up to three seconds are allowed for it.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return accessibleText(Form1->PaintBox1) == "01:02:02"; }, 3000));
    EXPECT_EQ(accessibleText(Form1->ptBoxTotTracks), "003722");
}

TEST_F(AccessibilityTest, IncreaseAndDecreaseStepAMinuteByDefaultAndAnHourAsTheirSecondAction) {
    struct Case {
        // A pointer to a member, read from Form1 at each case.
        THoverImage* TForm1::*button;
        bool second;
        int change;
    };
    const Case cases[] = {{&TForm1::HoverImage4, false, 60},
                          {&TForm1::HoverImage4, true, 3600},
                          {&TForm1::HoverImage5, false, -60},
                          {&TForm1::HoverImage5, true, -3600}};
    // Starting at two hours, the steps run 7200, 7260, 10860, 10800 and back to 7200, so no step
    // is cut short at zero.
    Form1->Engine().SetTime(2, 0, 0);
    for (const Case& c : cases) {
        THoverImage* b = Form1->*c.button;
        SCOPED_TRACE(b->Hint().toStdString() + (c.second ? " (second action)" : ""));
        QAccessibleActionInterface* actions = accessible(b)->actionInterface();
        // Each of the two buttons offers exactly two actions: the first steps a minute, the second
        // an hour.
        ASSERT_EQ(actions->actionNames().size(), 2);
        const int before = Form1->Engine().state().TotalSeconds;
        actions->doAction(actions->actionNames().at(c.second ? 1 : 0));
        QApplication::processEvents();
        EXPECT_EQ(Form1->Engine().state().TotalSeconds - before, c.change);
    }
}
