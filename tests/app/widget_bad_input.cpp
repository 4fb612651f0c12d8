// Hostile input and a bare machine: the program keeps working and every other action happens.
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "platform/Services.h"
#include "support/Expiry.h"
#include "support/Wait.h"
#include "toolkit/Application.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using testsupport::LeapingCounter;

// Each test creates the three forms and deletes them in reverse order afterwards.
class BadInput : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form1);
        Application->CreateForm(frmActions);
        Application->CreateForm(frmMsg);
        Form1->Show();
    }
    void TearDown() override {
        delete frmMsg;
        delete frmActions;
        delete Form1;
    }
    void expire(int seconds) { testsupport::expireCountdown(Form1, seconds); }
    // The machine's own services, whatever they find missing, with waits that end at once.
    platform::LinuxServices machine;
    // Replaces every service with those of the machine.
    testsupport::ScopedServices real{[this](platform::Services& s) {
        s = machine.Get();
    }};
    LeapingCounter leaping;
    // Declared after real, so the leaping counter replaces the machine's ticks rather than being
    // overwritten by them, and it is undone first when the test ends.
    testsupport::ScopedServices leap{[this](platform::Services& s) {
        s.ticks = &leaping;
    }};
};

TEST_F(BadInput, MessageTextsShowAsPlainTextAndTheWindowKeepsPainting) {
    QString everyPlane;
    // One character from each of the seventeen planes, 0 to 0x10, at plane * 0x10000 + 0x41; from
    // plane 1 on, each becomes a surrogate pair in the QString.
    for (char32_t plane = 0; plane <= 0x10; ++plane) {
        const char32_t c = plane * 0x10000 + 0x41;
        everyPlane += QString::fromUcs4(&c, 1);
    }
    // Control characters, a terminal colour escape, a tab and a CRLF follow.
    everyPlane += QString::fromUtf8("\x01\x07\x1b[31m\t\xe2\x80\xae tab\r\nnext");
    // 1 << 20 = 1048576 characters.
    const QString huge(1 << 20, QLatin1Char('x'));
    const QString cases[] = {QStringLiteral("<b>x</b>"), everyPlane, huge, QString()};
    frmActions->CheckBox2->SetChecked(true);
    frmActions->CheckBox1->SetChecked(false);
    for (const QString& text : cases) {
        SCOPED_TRACE(testing::Message() << "a message of " << text.size() << " characters");
        frmActions->Memo1->SetText(text);
        QElapsedTimer clock;
        clock.start();
        expire(1);
        EXPECT_TRUE(frmMsg->isVisible());
        // The message window must show exactly the memo's text, whatever it holds.
        EXPECT_EQ(frmMsg->RichEdit1->Text(), frmActions->Memo1->Text())
            << text.left(40).toStdString();
        // A non-null grab shows that both windows still paint after the message is shown.
        EXPECT_FALSE(frmMsg->grab().isNull());
        EXPECT_FALSE(Form1->grab().isNull());
        EXPECT_LT(clock.elapsed(), 10000) << "showing " << text.size() << " characters";
    }
    frmActions->Memo1->SetText(QStringLiteral("<b>x</b>"));
    expire(1);
    // The markup comes back as the text itself, so it was shown as plain text and not read as
    // HTML.
    EXPECT_EQ(frmMsg->RichEdit1->toPlainText(), QStringLiteral("<b>x</b>")) << "never read as HTML";
}

// A huge one-line message in any script shows whole at expiry and is no paragraph Qt would lay
// out whole at every key; the next expiry of a loop leaves it as it is, and it takes what the
// user typed in the message window away again.
TEST_F(BadInput, AHugeMessageOfAnyScriptShowsWholeAndALoopLeavesItAlone) {
    // Repeats the unit until the text has at least 256 * 1024 = 262144 characters, so it may run
    // past that by less than one unit.
    const auto repeated = [](const char* unit) {
        const QString piece = QString::fromUtf8(unit);
        QString text;
        while (text.size() < 256 * 1024)
            text += piece;
        return text;
    };
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"tabs", repeated("tea\tis\tready\t")},
        {"ideographs", repeated("お茶の準備ができました。")},
        {"both directions", repeated("tea is ready שלום עולם مرحبا بك ")},
    };
    frmActions->CheckBox2->SetChecked(true);
    frmActions->CheckBox1->SetChecked(false);
    frmActions->CheckBox6->SetChecked(true);
    TRichEdit* shown = frmMsg->RichEdit1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmActions->Memo1->SetText(c.text);
        expire(1);
        ASSERT_TRUE(frmMsg->isVisible());
        // Undo and redo enabled again are taken as the sign that the text has finished loading; up
        // to twenty seconds are allowed.
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return shown->document()->isUndoRedoEnabled(); }, 20000));
        EXPECT_EQ(shown->Text(), c.text);
        // The text holds no newline, so blocks of at most 8192 characters each mean it was split
        // into many blocks while Text() still returns it whole.
        int longest = 0;
        for (QTextBlock b = shown->document()->firstBlock(); b.isValid(); b = b.next())
            longest = std::max(longest, b.length());
        EXPECT_LE(longest, 8192);

        // An unchanged revision shows that the loop's next expiry left the document as it was.
        const int revision = shown->document()->revision();
        expire(1);
        EXPECT_EQ(shown->document()->revision(), revision) << "the loop laid it out again";
        shown->setFocus();
        // After the user's typing, the next expiry must put the message back as it was.
        QTest::keyClicks(shown, "typed");
        expire(1);
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return shown->document()->isUndoRedoEnabled(); }, 20000));
        EXPECT_EQ(shown->Text(), c.text);
        Form1->Engine().StopAndReset();
    }
}

TEST_F(BadInput, ABareMachineStillRunsEveryOtherAction) {
    // No audio device, no system bus, no xdg-open, no sound theme.
    QTemporaryDir empty;
    // Each service is pointed at nothing: an audio driver that does not exist, a PATH holding only
    // an empty directory, so no program can be found, and empty data directories, so no sound
    // theme is found.
    qputenv("SDL_AUDIODRIVER", "nonexistent");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", empty.path().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", empty.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", empty.path().toLocal8Bit());
    // The test runs only where the system bus address leads nowhere.
    ASSERT_TRUE(qgetenv("DBUS_SYSTEM_BUS_ADDRESS").contains("no-system-bus"))
        << "this test may only meet a system bus that leads nowhere";

    // All six actions are ticked, so every step of the run is tried.
    for (auto* box : {frmActions->CheckBox1, frmActions->CheckBox2, frmActions->CheckBox3,
                      frmActions->CheckBox4, frmActions->CheckBox6, frmActions->CheckBox7})
        box->SetChecked(true);
    frmActions->Memo1->SetText(QStringLiteral("still here"));
    frmActions->Edit1->SetText(QStringLiteral("/nonexistent/program"));
    // Both sound sources in turn: the built-in sound, then a file that does not exist.
    for (bool file : {false, true}) {
        (file ? frmActions->RadioButton2 : frmActions->RadioButton1)->SetChecked(true);
        frmActions->Edit3->SetText(QStringLiteral("/nonexistent.wav"));
        frmMsg->hide();
        QElapsedTimer clock;
        clock.start();
        // With the loop ticked, the countdown restarts from its starting value of two seconds even
        // after every service has failed.
        expire(2);
        EXPECT_LT(clock.elapsed(), 8000) << "a missing service held the run up";
        EXPECT_TRUE(frmMsg->isVisible());
        EXPECT_EQ(frmMsg->RichEdit1->Text(), QStringLiteral("still here"));
        EXPECT_TRUE(Form1->Timer1->Enabled()) << "the loop restarts after everything failed";
        EXPECT_EQ(Form1->Engine().state().TotalSeconds, 2);
        Form1->Engine().StopAndReset();
    }
    // PATH is put back as it was found, and the audio driver variable is removed.
    qputenv("PATH", path);
    qunsetenv("SDL_AUDIODRIVER");
}

} // namespace
