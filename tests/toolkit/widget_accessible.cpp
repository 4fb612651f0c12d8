// The components as screen readers see them: picture and speed buttons named by their hint or
// accessible name, whose actions only queue the click, which then does what a real click does,
// and nothing where a real click would reach nothing; labels and paint boxes as text; a label
// naming the control it stands for.
#include "support/Widgets.h"
#include "toolkit/Application.h"
#include "toolkit/TEdit.h"
#include "toolkit/TForm.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPaintBox.h"
#include "toolkit/TSpeedButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <utility>

namespace {

using testsupport::accessible;
using testsupport::accessibleText;

// A picture that is a button, as the program's picture buttons are.
struct PictureButton : TImage {
    using TImage::TImage;
    // Returning true is what makes a TImage present itself as a push button with a press action;
    // the plain TImage in the first test shows neither.
    bool IsButton() const override { return true; }
};

// What a reader announces for o: its role and its name.
std::pair<QAccessible::Role, QString> announced(QObject* o) {
    return {accessible(o)->role(), accessible(o)->text(QAccessible::Name)};
}

// Gives an empty list for an object with no action interface, so a picture that is not a button
// compares as empty instead of failing on a null pointer.
QStringList actionsOf(QObject* o) {
    QAccessibleActionInterface* a = accessible(o)->actionInterface();
    return a ? a->actionNames() : QStringList{};
}

// Calls the action interface directly, so o must be a component that has one.
void doAction(QObject* o, const QString& name) {
    accessible(o)->actionInterface()->doAction(name);
}

class AccessibleTest : public testing::Test {
protected:
    // Each test gets a fresh shown window holding one picture button whose mouse-downs and clicks
    // go to log. The wait for exposure matters because blocked or hidden cases depend on real
    // window state.
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(200, 100);
        button = new PictureButton(window.get(), "Button");
        button->SetBounds(10, 10, 36, 36);
        // Logs which mouse button went down, so the press action (left down, then click) can be
        // told apart from the right-button action (right down only).
        button->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState, int, int) {
            log << (b == TMouseButton::mbLeft ? "left down" : "right down");
        };
        logClicks(button);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Writes each click of c to the log.
    template <class C> void logClicks(C* c) {
        // Assigning OnClick replaces any handler the component had before.
        c->OnClick = [this](QObject*) {
            log << "click";
        };
    }
    // A reader's action on o: the call comes back before any handler runs, and the handler
    // runs when the queued events are handled.
    void act(QObject* o, const QString& action = QAccessibleActionInterface::pressAction()) {
        // The log is copied before the action so the check right after it shows that nothing ran
        // inside the reader's call; processEvents then delivers the queued click.
        const QStringList before = log;
        doAction(o, action);
        EXPECT_EQ(log, before) << "the reader's call must come back before the handler runs";
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    PictureButton* button = nullptr;
    QStringList log;
};

} // namespace

TEST_F(AccessibleTest, PictureButtonIsAPushButtonNamedByItsHintUnlessNamedOtherwise) {
    struct Case {
        const char* hint;
        const char* accessibleName;
        const char* expected;
    };
    // A non-empty accessible name wins over the hint; with an empty one the hint is the name.
    const Case cases[] = {{"Start timer", "", "Start timer"},
                          {"", "Close", "Close"},
                          {"Set timer", "Open the set-time dialog", "Open the set-time dialog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        button->SetHint(c.hint);
        // Setting the name, even to empty, each round clears the previous case's name, so the hint
        // can show through again.
        button->setAccessibleName(c.accessibleName);
        EXPECT_EQ(announced(button), std::pair(QAccessible::Button, QString(c.expected)));
    }
    EXPECT_EQ(actionsOf(button), QStringList{QAccessibleActionInterface::pressAction()});
    // A right-button action adds a second named action after press.
    button->SetRightButtonAction("Increase by an hour");
    EXPECT_EQ(actionsOf(button),
              QStringList({QAccessibleActionInterface::pressAction(), "Increase by an hour"}));

    // A picture that is no button stays out of the readers' way.
    TImage picture(window.get(), "Picture");
    EXPECT_NE(accessible(&picture)->role(), QAccessible::Button);
    EXPECT_TRUE(actionsOf(&picture).isEmpty());
}

TEST_F(AccessibleTest, AnActionOnlyQueuesTheClickWhichThenRunsAsARealClick) {
    button->SetRightButtonAction("Increase by an hour");
    act(button);
    EXPECT_EQ(log, QStringList({"left down", "click"}));

    log.clear();
    act(button, "Increase by an hour");
    EXPECT_EQ(log, QStringList{"right down"});

    log.clear();
    // An action name the button does not have queues nothing.
    act(button, "No such action");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AccessibleTest, NoClickWhereARealClickWouldReachNothing) {
    struct Case {
        const char* what;
        std::function<void(std::unique_ptr<QWidget>&)> arrange;
        bool clicks;
    };
    // Builds an arrange step that shows a dialog with the given modality. winId() makes the dialog
    // native so windowHandle() is non-null before it is made transient for our window. A
    // window-modal dialog with no such parent blocks nothing here, so that case still clicks.
    auto dialogOver = [this](Qt::WindowModality modality, bool overOurWindow) {
        return [this, modality, overOurWindow](std::unique_ptr<QWidget>& dialog) {
            dialog = std::make_unique<QWidget>(nullptr, Qt::Window);
            dialog->resize(50, 50);
            dialog->setWindowModality(modality);
            if (overOurWindow) {
                dialog->winId();
                dialog->windowHandle()->setTransientParent(window->windowHandle());
            }
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        };
    };
    const Case cases[] = {
        {"hidden", [this](auto&) { button->hide(); }, false},
        {"disabled", [this](auto&) { button->setEnabled(false); }, false},
        {"window blocked by a window-modal dialog over it", dialogOver(Qt::WindowModal, true),
         false},
        {"window blocked by an application-modal dialog", dialogOver(Qt::ApplicationModal, false),
         false},
        {"a window-modal dialog over another window", dialogOver(Qt::WindowModal, false), true},
        {"nothing in the way", [](auto&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A dialog per case, reset after acting so it no longer blocks, and the button is shown
        // and enabled again so each case starts from the same state.
        std::unique_ptr<QWidget> dialog;
        c.arrange(dialog);
        log.clear();
        act(button);
        // Only whether anything was logged counts: a click that got through logs at least one
        // entry.
        EXPECT_EQ(!log.isEmpty(), c.clicks);
        dialog.reset();
        button->show();
        button->setEnabled(true);
    }
}

TEST_F(AccessibleTest, ActionOnAComponentGoneBeforeItsTurnDoesNothing) {
    // The press is queued, then the button is deleted before its turn; the queued click must find
    // nothing and log nothing.
    doAction(button, QAccessibleActionInterface::pressAction());
    delete button;
    QApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AccessibleTest, SpeedButtonIsAPushButtonWhosePressIsQueued) {
    auto* close = new TSpeedButton(window.get(), "Close");
    close->setAccessibleName("Close");
    logClicks(close);
    close->show();
    EXPECT_EQ(announced(close), std::pair(QAccessible::Button, QStringLiteral("Close")));
    act(close);
    EXPECT_EQ(log, QStringList{"click"});
}

TEST_F(AccessibleTest, LabelsAndPaintBoxesAreTheTextTheyShow) {
    auto* label = new TLabel(window.get(), "Label");
    label->SetCaption("Action: alarm");
    auto* box = new TPaintBox(window.get(), "Digits");
    box->SetAccessibleText("01:02:03");
    // Both a label and a paint box are read as static text, with the same string as name and as
    // text.
    for (QObject* o : {static_cast<QObject*>(label), static_cast<QObject*>(box)})
        EXPECT_EQ(accessible(o)->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible(label)->text(QAccessible::Name), "Action: alarm");
    EXPECT_EQ(accessibleText(label), "Action: alarm");
    EXPECT_EQ(accessible(box)->text(QAccessible::Name), "01:02:03");
    EXPECT_EQ(accessibleText(box), "01:02:03");
    // A new accessible text replaces the old one for the reader without anything else being
    // redone.
    box->SetAccessibleText("00:59:59");
    EXPECT_EQ(accessibleText(box), "00:59:59");

    // A label that does something when clicked is a link with that click as its action.
    logClicks(label);
    label->show();
    EXPECT_EQ(accessible(label)->role(), QAccessible::Link);
    act(label);
    EXPECT_EQ(log, QStringList{"click"});
}

TEST_F(AccessibleTest, ALabelNamesItsFocusControlAndFollowsItsCaption) {
    auto* label = new TLabel(window.get(), "Label2");
    label->SetCaption("Minutes");
    auto* edit = new TEdit(window.get(), "Edit1");
    // The edit takes its accessible name from the label's caption and follows later caption
    // changes. The label in turn has exactly one Label relation, pointing at the edit.
    label->SetFocusControl(edit);
    EXPECT_EQ(accessible(edit)->text(QAccessible::Name), "Minutes");
    label->SetCaption("Min");
    EXPECT_EQ(accessible(edit)->text(QAccessible::Name), "Min");
    const auto relations = accessible(label)->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations.first().first->object(), edit);
}

TEST(AccessibleForm, TheMainFormIsAWindowAndTheOthersAreDialogs) {
    struct MainForm : TForm {
        MainForm()
            : TForm("Main", "Tavorine", 100, 100, poDesigned) {}
    };
    MainForm* main = nullptr;
    // CreateForm fills in main, which is then read as a Window, while a form built directly is a
    // Dialog. main is deleted by hand at the end.
    Application->CreateForm(main);
    TForm dialog("Dialog", "Set Time", 100, 100, poDesigned);
    EXPECT_EQ(announced(main), std::pair(QAccessible::Window, QStringLiteral("Tavorine")));
    EXPECT_EQ(announced(&dialog), std::pair(QAccessible::Dialog, QStringLiteral("Set Time")));
    delete main;
}
