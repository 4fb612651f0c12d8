// Test entry point of the widget tests (Qt's offscreen platform): Qt set up by the program's own
// TApplication::Initialize, so the tests see the style, palette and settings the program has,
// and the virtual pointer parked far away before each test, so that a new window does not
// receive an enter.
#include "support/Widgets.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

namespace {

class ParkCursor : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { QCursor::setPos(testsupport::Away); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize(argc > 0 ? argv[0] : nullptr);
    testing::UnitTest::GetInstance()->listeners().Append(new ParkCursor);
    const int failed = RUN_ALL_TESTS();
    // Ended as the program ends: Qt goes while main still runs.
    Application->Terminate();
    Application->Run();
    return failed;
}
