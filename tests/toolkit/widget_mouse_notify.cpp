// The application-wide enter/leave tracker and what counts as a click.
#include "support/Wait.h"
#include "support/Widgets.h"
#include "toolkit/TGraphicControl.h"

#include <QCursor>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace testsupport;

// Every Recorder appends "name what" here; it is cleared after SetUp and before each click case,
// so each test sees only its own events.
std::vector<std::string> events;

// Logs enter, leave, click and button-down events under the control's object name, so a test can
// compare the exact order of notifications.
struct Recorder : TGraphicControl {
    Recorder(QWidget* parent, const char* name, QRect bounds)
        : TGraphicControl(parent, name) {
        setGeometry(bounds);
        OnClick = [this](QObject*) {
            events.push_back(objectName().toStdString() + " click");
        };
        OnMouseDown = [this](QObject*, TMouseButton b, TShiftState s, int, int) {
            // Indexed by int(b); the click cases expect right to give "right" and middle "middle",
            // so this order must follow TMouseButton's.
            const char* names[] = {"left", "right", "middle"};
            events.push_back(objectName().toStdString() + " down " + names[int(b)] +
                             (s.doubleClick ? " double" : ""));
        };
    }
    void CMMouseEnter() override { events.push_back(objectName().toStdString() + " enter"); }
    void CMMouseLeave() override { events.push_back(objectName().toStdString() + " leave"); }
};

// Two windows side by side; the first holds A and B with a gap between them, the second holds C.
class TrackerTest : public testing::Test {
protected:
    // A covers x 10–50 and B covers x 100–140 of the left window. Pointing away and then clearing
    // drops the enter and leave events caused by showing the windows.
    void SetUp() override {
        events.clear();
        left = std::make_unique<QWidget>();
        left->setGeometry(100, 100, 200, 100);
        a = new Recorder(left.get(), "A", {10, 10, 40, 40});
        b = new Recorder(left.get(), "B", {100, 10, 40, 40});
        right = std::make_unique<QWidget>();
        right->setGeometry(400, 100, 100, 100);
        c = new Recorder(right.get(), "C", {10, 10, 40, 40});
        left->show();
        right->show();
        // The windows must be exposed before the pointer moves, or they could miss enter and leave
        // events.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(left.get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(right.get()));
        pointTo(Away);
        events.clear();
    }
    // Moves the pointer off the windows so the next test's SetUp does not begin with a component
    // already entered.
    void TearDown() override { pointTo(Away); }

    std::unique_ptr<QWidget> left, right;
    Recorder *a = nullptr, *b = nullptr, *c = nullptr;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(TrackerTest, LeaveOfTheOldComesBeforeEnterOfTheNewAcrossWindows) {
    pointTo(centre(a));
    pointTo(centre(b));
    pointTo(centre(c));
    // (70, 80) lies between A and B and below both, so C's leave comes with no new enter.
    pointTo(left->mapToGlobal(QPoint(70, 80))); // the bare window: no component
    EXPECT_EQ(events, (Events{"A enter", "A leave", "B enter", "B leave", "C enter", "C leave"}));
}

TEST_F(TrackerTest, NothingIsRepeatedWhileThePointerStays) {
    pointTo(centre(a));
    pointTo(centre(a) + QPoint(3, 3));
    // The pointer is still over A, so forcing an update must not send a second enter.
    TMouseNotify::UpdateTracker();
    EXPECT_EQ(events, (Events{"A enter"}));
}

TEST_F(TrackerTest, TheTrackerRunsByItselfWhenTheLoopGoesIdle) {
    QCursor::setPos(centre(b));
    // Only the cursor moves, with no pointTo call, so the enter has to come from the idle-time
    // update. The test waits up to two seconds for it.
    ASSERT_TRUE(testsupport::waitUntil([] { return !events.empty(); }, 2000));
    EXPECT_EQ(events, (Events{"B enter"}));
}

TEST_F(TrackerTest, WhileAButtonIsHeldOnlyThePressedComponentHearsAnything) {
    QWindow* win = left->windowHandle();
    pointTo(centre(a));
    // Pressing on A makes A the only listener until release: B gets no enter while the button is
    // held.
    QTest::mousePress(win, Qt::LeftButton, {}, a->geometry().center());
    pointTo(centre(b)); // A hears its leave, B hears nothing
    pointTo(centre(a)); // A hears its enter again
    pointTo(centre(b));
    QTest::mouseRelease(win, Qt::LeftButton, {}, b->geometry().center());
    // After the release the tracker reports B, which is under the pointer, on its next update.
    TMouseNotify::UpdateTracker(); // released: B is under the pointer now
    EXPECT_EQ(events,
              (Events{"A enter", "A down left", "A leave", "A enter", "A leave", "B enter"}));
}

TEST_F(TrackerTest, ClicksPressesAndDoubleClicks) {
    struct Case {
        const char* what;
        std::function<void(QWindow*, QPoint, QPoint)> act;
        Events expected;
    };
    const Case cases[] = {
        {"left click",
         [](QWindow* w, QPoint pa, QPoint) { QTest::mouseClick(w, Qt::LeftButton, {}, pa); },
         {"A down left", "A click"}},
        {"right click",
         [](QWindow* w, QPoint pa, QPoint) { QTest::mouseClick(w, Qt::RightButton, {}, pa); },
         {"A down right"}},
        {"middle click",
         [](QWindow* w, QPoint pa, QPoint) { QTest::mouseClick(w, Qt::MiddleButton, {}, pa); },
         {"A down middle"}},
        {"released elsewhere",
         [](QWindow* w, QPoint pa, QPoint pb) {
             QTest::mousePress(w, Qt::LeftButton, {}, pa);
             QTest::mouseRelease(w, Qt::LeftButton, {}, pb);
         },
         {"A down left"}},
        {"double click",
         [](QWindow* w, QPoint pa, QPoint) { QTest::mouseDClick(w, Qt::LeftButton, {}, pa); },
         {"A down left", "A click", "A down left double"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        // The centres are in the left window's coordinates because A and B are its children. Only
        // a left press and release both on A count as a click.
        c.act(left->windowHandle(), a->geometry().center(), b->geometry().center());
        EXPECT_EQ(events, c.expected);
    }
}
