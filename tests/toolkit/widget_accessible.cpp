// The components as screen readers see them: picture and speed buttons named by their hint or
// accessible name, whose actions only queue the click, which then does what a real click does,
// and nothing where a real click would reach nothing; labels and paint boxes as text; a label
// naming the control it stands for.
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

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A picture that is a button, as the program's picture buttons are.
struct PictureButton : TImage {
    using TImage::TImage;
    bool IsButton() const override { return true; }
};

QAccessibleInterface* iface(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

QStringList actionsOf(QObject* o) {
    QAccessibleActionInterface* a = iface(o)->actionInterface();
    return a ? a->actionNames() : QStringList{};
}

void doAction(QObject* o, const QString& name) {
    iface(o)->actionInterface()->doAction(name);
}

QString textOf(QObject* o) {
    QAccessibleTextInterface* t = iface(o)->textInterface();
    return t ? t->text(0, t->characterCount()) : QStringLiteral("<no text>");
}

class AccessibleTest : public testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(200, 100);
        button = new PictureButton(window.get(), "Button");
        button->SetBounds(10, 10, 36, 36);
        button->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState, int, int) {
            log << (b == TMouseButton::mbLeft ? "left down" : "right down");
        };
        button->OnClick = [this](QObject*) {
            log << "click";
        };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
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
    const Case cases[] = {{"Start timer", "", "Start timer"},
                          {"", "Close", "Close"},
                          {"Set timer", "Open the set-time dialog", "Open the set-time dialog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        button->SetHint(c.hint);
        button->setAccessibleName(c.accessibleName);
        EXPECT_EQ(iface(button)->role(), QAccessible::Button);
        EXPECT_EQ(iface(button)->text(QAccessible::Name), c.expected);
    }
    EXPECT_EQ(actionsOf(button), QStringList{QAccessibleActionInterface::pressAction()});
    button->SetRightButtonAction("Increase by an hour");
    EXPECT_EQ(actionsOf(button),
              QStringList({QAccessibleActionInterface::pressAction(), "Increase by an hour"}));

    // A picture that is no button stays out of the readers' way.
    TImage picture(window.get(), "Picture");
    EXPECT_NE(iface(&picture)->role(), QAccessible::Button);
    EXPECT_TRUE(actionsOf(&picture).isEmpty());
}

TEST_F(AccessibleTest, AnActionOnlyQueuesTheClickWhichThenRunsAsARealClick) {
    button->SetRightButtonAction("Increase by an hour");
    doAction(button, QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(log.isEmpty()) << "the reader's call must come back before the handler runs";
    QApplication::processEvents();
    EXPECT_EQ(log, QStringList({"left down", "click"}));

    log.clear();
    doAction(button, "Increase by an hour");
    QApplication::processEvents();
    EXPECT_EQ(log, QStringList{"right down"});

    log.clear();
    doAction(button, "No such action");
    QApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AccessibleTest, NoClickWhereARealClickWouldReachNothing) {
    struct Case {
        const char* what;
        std::function<void(std::unique_ptr<QWidget>&)> arrange;
        bool clicks;
    };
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
        std::unique_ptr<QWidget> dialog;
        c.arrange(dialog);
        log.clear();
        doAction(button, QAccessibleActionInterface::pressAction());
        QApplication::processEvents();
        EXPECT_EQ(!log.isEmpty(), c.clicks);
        dialog.reset();
        button->show();
        button->setEnabled(true);
    }
}

TEST_F(AccessibleTest, ActionOnAComponentGoneBeforeItsTurnDoesNothing) {
    doAction(button, QAccessibleActionInterface::pressAction());
    delete button;
    QApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AccessibleTest, SpeedButtonIsAPushButtonWhosePressIsQueued) {
    auto* close = new TSpeedButton(window.get(), "Close");
    close->setAccessibleName("Close");
    close->OnClick = [this](QObject*) {
        log << "click";
    };
    close->show();
    EXPECT_EQ(iface(close)->role(), QAccessible::Button);
    EXPECT_EQ(iface(close)->text(QAccessible::Name), "Close");
    doAction(close, QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(log.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(log, QStringList{"click"});
}

TEST_F(AccessibleTest, LabelsAndPaintBoxesAreTheTextTheyShow) {
    auto* label = new TLabel(window.get(), "Label");
    label->SetCaption("Action: alarm");
    auto* box = new TPaintBox(window.get(), "Digits");
    box->SetAccessibleText("01:02:03");
    for (QObject* o : {static_cast<QObject*>(label), static_cast<QObject*>(box)})
        EXPECT_EQ(iface(o)->role(), QAccessible::StaticText);
    EXPECT_EQ(iface(label)->text(QAccessible::Name), "Action: alarm");
    EXPECT_EQ(textOf(label), "Action: alarm");
    EXPECT_EQ(iface(box)->text(QAccessible::Name), "01:02:03");
    EXPECT_EQ(textOf(box), "01:02:03");
    box->SetAccessibleText("00:59:59");
    EXPECT_EQ(textOf(box), "00:59:59");

    // A label that does something when clicked is a link with that click as its action.
    label->OnClick = [this](QObject*) {
        log << "click";
    };
    label->show();
    EXPECT_EQ(iface(label)->role(), QAccessible::Link);
    doAction(label, QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(log, QStringList{"click"});
}

TEST_F(AccessibleTest, ALabelNamesItsFocusControlAndFollowsItsCaption) {
    auto* label = new TLabel(window.get(), "Label2");
    label->SetCaption("Minutes");
    auto* edit = new TEdit(window.get(), "Edit1");
    label->SetFocusControl(edit);
    EXPECT_EQ(iface(edit)->text(QAccessible::Name), "Minutes");
    label->SetCaption("Min");
    EXPECT_EQ(iface(edit)->text(QAccessible::Name), "Min");
    const auto relations = iface(label)->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations.first().first->object(), edit);
}

TEST(AccessibleForm, TheMainFormIsAWindowAndTheOthersAreDialogs) {
    struct MainForm : TForm {
        MainForm()
            : TForm("Main", "Tavorine", 100, 100, poDesigned) {}
    };
    MainForm* main = nullptr;
    Application->CreateForm(main);
    TForm dialog("Dialog", "Set Time", 100, 100, poDesigned);
    EXPECT_EQ(iface(main)->role(), QAccessible::Window);
    EXPECT_EQ(iface(main)->text(QAccessible::Name), "Tavorine");
    EXPECT_EQ(iface(&dialog)->role(), QAccessible::Dialog);
    EXPECT_EQ(iface(&dialog)->text(QAccessible::Name), "Set Time");
    delete main;
}
