#include "app/Unit1.h"

#include "app/General.h"
#include "app/Logging.h"
#include "app/Look.h"
#include "app/Maker.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "platform/LocaleFormats.h"
#include "platform/SessionControl.h"
#include "platform/Shell.h"
#include "platform/SoundPlayer.h"
#include "platform/TickCounter.h"
#include "toolkit/Application.h"
#include "toolkit/Colors.h"
#include "toolkit/Components.h"
#include "toolkit/FormatDateTime.h"

#include <QFontMetrics>
#include <QScopedValueRollback>
#include <utility>

TForm1* Form1 = nullptr;

namespace {

int digitAt(const QString& text, int i) {
    return i < text.size() ? text.at(i).digitValue() : -1;
}

} // namespace

TForm1::TForm1()
    : TForm(QStringLiteral("Form1"), QStringLiteral("Tavorine"), 351, 347, poScreenCenter) {
    SetScreenSnap(true);
    createComponents();
    m_hover = hoverTable();
    m_engine = std::make_unique<engine::TimerEngine>(
        *Timer1, [this] { DrawTime(); }, [this] { PerformActions(); });
    OnCreate = Bind(this, &TForm1::FormCreate);
    OnPaint = Bind(this, &TForm1::FormPaint);
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::createComponents() {
    using namespace ui;
    using look::Courier;
    // clang-format off
    Image1 = Make(this, "Image1", Image{.bounds = {0, 0, 351, 347}, .art = Art::Jpeg,
        .OnMouseDown = Bind(this, &TForm1::Image1MouseDown)});

    Label2 = Make(this, "Label2", Label{.bounds = {75, 320, 194, 16},
        .caption = QString::fromLatin1(kMakerAddress), .font = look::Verdana(13, true),
        .fontColor = look::TextGrey, .cursor = Qt::PointingHandCursor,
        .OnClick = Bind(this, &TForm1::Label2Click),
        .OnMouseEnter = Bind(this, &TForm1::Label2MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::Label2MouseLeave)});
    Label3 = Make(this, "Label3", Label{.bounds = {36, 14, 180, 18}, .caption = "Tavorine v1.10",
        .font = Courier(16, true), .fontColor = look::TextGrey,
        .OnMouseDown = Bind(this, &TForm1::Label3MouseDown)});

    // The command buttons: their pictures centred, their hints shown in the status line.
    HoverImage1 = Make<THoverImage>(this, "HoverImage1", Image{.bounds = {100, 272, 36, 36},
        .art = Art::Picture, .hint = "Set Actions", .center = true, .transparent = true,
        .OnClick = Bind(this, &TForm1::HoverImage1Click),
        .OnMouseEnter = Bind(this, &TForm1::HoverImage1MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::HoverImage1MouseLeave)});
    HoverImage2 = Make<THoverImage>(this, "HoverImage2", Image{.bounds = {139, 272, 36, 36},
        .art = Art::Picture, .hint = "Set timer", .center = true, .transparent = true,
        .OnClick = Bind(this, &TForm1::HoverImage2Click),
        .OnMouseEnter = Bind(this, &TForm1::HoverImage2MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::HoverImage2MouseLeave)});
    HoverImage3 = Make<THoverImage>(this, "HoverImage3", Image{.bounds = {291, 272, 36, 36},
        .art = Art::Picture, .hint = "Stopwatch", .center = true, .transparent = true,
        .OnClick = Bind(this, &TForm1::HoverImage3Click),
        .OnMouseEnter = Bind(this, &TForm1::HoverImage3MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::HoverImage3MouseLeave)});
    HoverImage4 = Make<THoverImage>(this, "HoverImage4", Image{.bounds = {22, 272, 36, 36},
        .art = Art::Picture, .hint = "Increase time",
        .rightButtonAction = "Increase by an hour", .center = true, .transparent = true,
        .OnMouseDown = Bind(this, &TForm1::HoverImage4MouseDown),
        .OnMouseEnter = Bind(this, &TForm1::HoverImage4MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::HoverImage4MouseLeave)});
    HoverImage5 = Make<THoverImage>(this, "HoverImage5", Image{.bounds = {61, 272, 36, 36},
        .art = Art::Picture, .hint = "Decrease time",
        .rightButtonAction = "Decrease by an hour", .center = true, .transparent = true,
        .OnMouseDown = Bind(this, &TForm1::HoverImage5MouseDown),
        .OnMouseEnter = Bind(this, &TForm1::HoverImage5MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::HoverImage5MouseLeave)});
    HoverImage6 = Make<THoverImage>(this, "HoverImage6", Image{.bounds = {177, 272, 36, 36},
        .art = Art::Picture, .hint = "Start timer", .center = true, .transparent = true,
        .OnClick = Bind(this, &TForm1::HoverImage6Click),
        .OnMouseEnter = Bind(this, &TForm1::HoverImage6MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::HoverImage6MouseLeave)});
    HoverImage7 = Make<THoverImage>(this, "HoverImage7", Image{.bounds = {215, 272, 36, 36},
        .art = Art::Picture, .hint = "Pause timer", .center = true, .transparent = true,
        .OnClick = Bind(this, &TForm1::HoverImage7Click),
        .OnMouseEnter = Bind(this, &TForm1::HoverImage7MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::HoverImage7MouseLeave)});
    HoverImage8 = Make<THoverImage>(this, "HoverImage8", Image{.bounds = {253, 272, 36, 36},
        .art = Art::Picture, .hint = "Stop and reset timer", .center = true, .transparent = true,
        .OnClick = Bind(this, &TForm1::HoverImage8Click),
        .OnMouseEnter = Bind(this, &TForm1::HoverImage8MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::HoverImage8MouseLeave)});
    // The close and minimise glyphs.
    HoverImage9 = Make<THoverImage>(this, "HoverImage9", Image{.bounds = {298, 10, 16, 16},
        .art = Art::Picture, .name = "Close", .center = true, .transparent = true,
        .OnClick = Bind(this, &TForm1::HoverImage9Click),
        .OnMouseEnter = Bind(this, &TForm1::HoverImage9MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::HoverImage9MouseLeave)});
    HoverImage10 = Make<THoverImage>(this, "HoverImage10", Image{.bounds = {281, 10, 17, 17},
        .art = Art::Picture, .name = "Minimise", .center = true, .transparent = true,
        .OnClick = Bind(this, &TForm1::HoverImage10Click),
        .OnMouseEnter = Bind(this, &TForm1::HoverImage10MouseEnter),
        .OnMouseLeave = Bind(this, &TForm1::HoverImage10MouseLeave)});

    Panel1 = Make(this, "Panel1", Panel{.bounds = {29, 32, 294, 233}, .color = clBlack});
    Label1 = Make(Panel1, "Label1", Label{.bounds = {16, 175, 55, 21}, .caption = "12:00",
        .font = Courier(19), .fontColor = look::ClockCyan, .color = clBlack, .autoSize = true});
    Label4 = Make(Panel1, "Label4", Label{.bounds = {16, 48, 274, 33}, .caption = "Action: alarm",
        .font = look::Consolas(13), .fontColor = look::SummaryCyan, .color = clBlack,
        .wordWrap = true});
    PaintBox1 = Make(Panel1, "PaintBox1", PaintBox{.bounds = {13, 85, 264, 91}, .color = clBlack});
    ptBoxTotTracks = Make(Panel1, "ptBoxTotTracks", PaintBox{.bounds = {15, 15, 96, 23},
        .color = clBlack});
    Label6 = Make(Panel1, "Label6", Label{.bounds = {16, 205, 255, 21}, .font = Courier(19),
        .fontColor = clRed, .color = clBlack, .alignment = TLabel::taCenter});
    Label7 = Make(Panel1, "Label7", Label{.bounds = {116, 21, 77, 21}, .caption = "Seconds",
        .font = Courier(19), .fontColor = clAqua, .color = clBlack, .autoSize = true});

    Timer1 = Make(this, "Timer1", Timer{.interval = 1000,
        .OnTimer = Bind(this, &TForm1::Timer1Timer)});
    ImageList1 = Make(this, "ImageList1", ImageList{.width = 13, .height = 22});
    Timer2 = Make(this, "Timer2", Timer{.interval = 1000,
        .OnTimer = Bind(this, &TForm1::Timer2Timer)});
    ImageList3 = Make(this, "ImageList3", ImageList{.width = 40, .height = 74});
    ImageList2 = Make(this, "ImageList2", ImageList{.width = 48, .height = 32});
    // clang-format on

    // Tab goes along the command bar as it reads, then to the link and the window's glyphs.
    SetTabOrder({HoverImage4, HoverImage5, HoverImage1, HoverImage2, HoverImage6, HoverImage7,
                 HoverImage8, HoverImage3, Label2, HoverImage10, HoverImage9});
    // The date-and-time line reads left to right, as its numbers do, on any desktop.
    Label1->setLayoutDirection(Qt::LeftToRight);
}

// ---- window events ---------------------------------------------------------------------------

void TForm1::FormCreate(QObject*) {
    SetRoundRegion(Image1->geometry(), 60, 60);
    m_engine->Reset();
    Label6->SetCaption({});
}

void TForm1::FormPaint(QObject*) {
    DrawTime();
}

void TForm1::Image1MouseDown(QObject*, TMouseButton, TShiftState, int, int) {
    StartMove();
}

void TForm1::Label3MouseDown(QObject*, TMouseButton, TShiftState, int, int) {
    StartMove();
}

void TForm1::Timer1Timer(QObject*) {
    m_engine->Tick();
}

void TForm1::Timer2Timer(QObject*) {
    const platform::LocaleData locale = m_services.locale->Read();
    QString dateFormat = locale.shortDateFormat;
    QString timeFormat = locale.timeFormat;
    if (!locale.formatsRead) {
        dateFormat = QStringLiteral("dd mmm yy");
        timeFormat = QStringLiteral("hh:mm:ss");
        // Said once: the line is redrawn every second.
        static bool said = false;
        if (!std::exchange(said, true))
            qCInfo(lcApp) << "the locale's date and time formats were not read; using" << dateFormat
                          << timeFormat;
    }
    const QDateTime now = m_services.now();
    const TFormatSettings settings = FormatSettingsFromLocale(locale);
    const auto lineWith = [&](const QString& date) {
        return FormatDateTime(ClockLinePicture(date, timeFormat), now, settings);
    };
    QString line = lineWith(dateFormat);
    // Long month names can carry the line into the panel's edge, its last column; the numeric
    // date is short.
    const int room = Panel1->width() - 1 - Label1->x();
    if (!locale.numericDateFormat.isEmpty() &&
        QFontMetrics(Label1->font()).horizontalAdvance(line) > room)
        line = lineWith(locale.numericDateFormat);
    Label1->SetCaption(line);
    if (!Timer1->Enabled())
        DrawTime();
}

// ---- the display -----------------------------------------------------------------------------

void TForm1::DrawTime() {
    const engine::TimerState& s = m_engine->state();
    // Only the leading characters are drawn: 100 hours show as 10.
    const QString minutes = FormatDecimal(s.Minutes, 2).left(2);
    const QString seconds = FormatDecimal(s.Seconds, 2).left(2);
    const QString hours = FormatDecimal(s.Hours, 2).left(2);
    const QString total = FormatDecimal(s.TotalSeconds, 6).left(6);

    for (int i = 0; i < 6; ++i)
        ImageList1->Draw(ptBoxTotTracks->Canvas(), i * 16, 0, digitAt(total, i));
    ptBoxTotTracks->SetAccessibleText(total);

    // The colons go first; the digit after each covers the rest of the colon's cell.
    TCanvas* c = PaintBox1->Canvas();
    ImageList3->Draw(c, 0, 0, digitAt(hours, 0));
    ImageList3->Draw(c, 40, 0, digitAt(hours, 1));
    ImageList3->Draw(c, 80, 0, 10);
    ImageList3->Draw(c, 91, 0, digitAt(minutes, 0));
    ImageList3->Draw(c, 131, 0, digitAt(minutes, 1));
    ImageList3->Draw(c, 171, 0, 10);
    ImageList3->Draw(c, 182, 0, digitAt(seconds, 0));
    ImageList3->Draw(c, 222, 0, digitAt(seconds, 1));
    PaintBox1->SetAccessibleText(hours + u':' + minutes + u':' + seconds);
    PaintBox1->SetAccessibleDescription(stateWords());
}

// What the digits are doing, for screen readers, which read the digits' text as their name.
QString TForm1::stateWords() const {
    switch (m_engine->phase()) {
    case engine::Phase::CountingDown:
        return QStringLiteral("counting down");
    case engine::Phase::Paused:
        return QStringLiteral("paused");
    case engine::Phase::Stopwatch:
        return QStringLiteral("stopwatch");
    case engine::Phase::TimeUp:
        // A looping countdown starts again by itself once the actions are done.
        return m_expiryLoops ? QStringLiteral("counting down") : QStringLiteral("time is up");
    case engine::Phase::Stopped:
        break;
    }
    return QStringLiteral("stopped");
}

// ---- commands --------------------------------------------------------------------------------

void TForm1::HoverImage1Click(QObject*) {
    resetAll();
    frmActions->ShowModal();
    QString summary = QStringLiteral("Action: ");
    if (frmActions->CheckBox1->Checked())
        summary += QStringLiteral("alarm; ");
    if (frmActions->CheckBox2->Checked())
        summary += QStringLiteral("message; ");
    if (frmActions->CheckBox3->Checked())
        summary += QStringLiteral("execute; ");
    if (frmActions->CheckBox4->Checked())
        summary += QStringLiteral("shutdown; ");
    if (frmActions->CheckBox7->Checked())
        summary += QStringLiteral("URL; ");
    Label4->SetCaption(summary);
}

void TForm1::HoverImage2Click(QObject*) {
    resetAll();
    if (frmSetTime->ShowModal() == 1)
        m_engine->SetTime(std::uint16_t(frmSetTime->UpDown3->Position()),
                          std::uint16_t(frmSetTime->UpDown1->Position()),
                          std::uint16_t(frmSetTime->UpDown2->Position()));
}

void TForm1::HoverImage3Click(QObject*) {
    m_engine->StartStopwatch();
}

void TForm1::HoverImage4MouseDown(QObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button == TMouseButton::mbLeft)
        m_engine->IncreaseTime(60);
    else if (Button == TMouseButton::mbRight)
        m_engine->IncreaseTime(3600);
}

void TForm1::HoverImage5MouseDown(QObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button == TMouseButton::mbLeft)
        m_engine->DecreaseTime(60);
    else if (Button == TMouseButton::mbRight)
        m_engine->DecreaseTime(3600);
}

void TForm1::HoverImage6Click(QObject*) {
    resetAll();
    m_engine->StartTimer();
}

void TForm1::HoverImage7Click(QObject*) {
    resetAll();
    m_engine->PauseTimer();
}

void TForm1::HoverImage8Click(QObject*) {
    m_engine->StopAndReset();
}

void TForm1::HoverImage9Click(QObject*) {
    Close();
}

void TForm1::HoverImage10Click(QObject*) {
    Application->Minimize();
}

void TForm1::Label2Click(QObject*) {
    if (!m_services.shell->Open(QString::fromLatin1(kMakerAddress)))
        qCWarning(lcApp) << "the maker's page was not opened";
}

// ---- hover feedback --------------------------------------------------------------------------

// The rows differ on purpose: "Set timer" and "Stopwatch" light up without first restoring the
// others, and three buttons restore the whole bar when the pointer leaves them. The Red rows are
// in the order the whole bar is restored.
HoverTable TForm1::hoverTable() {
    using enum HoverRow::Look;
    // clang-format off
    return HoverTable({
        // control     look     normal picture   restores all: on enter, on leave
        {HoverImage4,  Red,     ImageList2, 0,   true,  true},  // Increase time
        {HoverImage5,  Red,     ImageList2, 1,   true,  true},  // Decrease time
        {HoverImage1,  Red,     ImageList2, 2,   true,  true},  // Set Actions
        {HoverImage2,  Red,     ImageList2, 4,   false, false}, // Set timer
        {HoverImage6,  Red,     ImageList2, 5,   true,  false}, // Start timer
        {HoverImage7,  Red,     ImageList2, 6,   true,  false}, // Pause timer
        {HoverImage8,  Red,     ImageList2, 7,   true,  false}, // Stop and reset timer
        {HoverImage3,  Red,     ImageList2, 3,   false, false}, // Stopwatch
        {HoverImage9,  Strokes, nullptr,    0,   false, false}, // close
        {HoverImage10, Strokes, nullptr,    0,   false, false}, // minimise
        {Label2,       Link,    nullptr,    0,   true,  true},  // the maker's address
    }, Label6);
    // clang-format on
}

// clang-format off
void TForm1::HoverImage1MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::HoverImage1MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TForm1::HoverImage2MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::HoverImage2MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TForm1::HoverImage3MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::HoverImage3MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TForm1::HoverImage4MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::HoverImage4MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TForm1::HoverImage5MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::HoverImage5MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TForm1::HoverImage6MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::HoverImage6MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TForm1::HoverImage7MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::HoverImage7MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TForm1::HoverImage8MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::HoverImage8MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TForm1::HoverImage9MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::HoverImage9MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TForm1::HoverImage10MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::HoverImage10MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TForm1::Label2MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TForm1::Label2MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
// clang-format on

// ---- routines --------------------------------------------------------------------------------

void TForm1::resetAll() {
    m_hover.RestoreAll();
}

void TForm1::MakeBlackRed(THoverImage* image) {
    Recolour(image, PixelTest::Is, clBlack, clRed);
}

void TForm1::MakeRedBlack(THoverImage* image) {
    Recolour(image, PixelTest::Is, clRed, clBlack);
}

// ---- the action runner -------------------------------------------------------------------

namespace {

// The request of each "Options" item. Every one is forced: other programs are closed without
// being asked.
std::uint32_t shutdownFlags(int item) {
    switch (item) {
    case 0:
        return platform::ExitPowerOff;
    case 1:
        return platform::ExitReboot;
    case 2:
        return platform::ExitLogOff;
    default:
        return 0;
    }
}

} // namespace

// Each control is read when its step is reached, so a change made during the alarm counts for
// the steps after it. The alarm and the message window let events through: a countdown started
// meanwhile ticks, and may expire and run all this again, nested in this run. They also let the
// user's close through: once the program has been asked to end, no further step of any run
// follows.
void TForm1::PerformActions() {
    Timer1->SetEnabled(false);
    const auto goOn = [] {
        return !Application->Terminated();
    };
    if (!goOn())
        return;
    const QScopedValueRollback<bool> loops(m_expiryLoops, frmActions->CheckBox6->Checked());
    PaintBox1->SetAccessibleDescription(stateWords());
    Application->Restore();
    // A taskbar shows the expiry even with no message window.
    DemandAttention();
    if (frmActions->CheckBox2->Checked())
        ShowMsg();
    if (goOn() && frmActions->CheckBox3->Checked())
        ExecuteProg();
    if (goOn() && frmActions->CheckBox1->Checked()) {
        if (frmActions->RadioButton1->Checked())
            Alarm();
        if (goOn() && frmActions->RadioButton2->Checked())
            PlaySoundFile();
    }
    if (goOn() && frmActions->CheckBox7->Checked())
        launchURL();
    if (goOn() && frmActions->CheckBox4->Checked()) {
        const std::uint32_t flags = shutdownFlags(frmActions->RadioGroup1->ItemIndex());
        if (flags != 0 && !ShutdownWindows(flags))
            qCWarning(lcApp) << "the shutdown request was refused";
    }
    if (goOn() && frmActions->CheckBox6->Checked())
        m_engine->RestartLoop();
}

void TForm1::ShowMsg() {
    frmMsg->RichEdit1->SetText(frmActions->Memo1->Text());
    frmMsg->Show();
    Application->ProcessMessages();
}

void TForm1::ExecuteProg() {
    if (!m_services.shell->Open(frmActions->Edit1->Text()))
        qCWarning(lcApp) << "the program or document was not opened:" << frmActions->Edit1->Text();
}

void TForm1::Alarm() {
    for (int play = 0; play < 5 && !Application->Terminated(); ++play) {
        m_services.sound->PlayBuiltIn();
        Application->ProcessMessages();
        Delay(1000);
    }
}

void TForm1::PlaySoundFile() {
    m_services.sound->PlayNamed(frmActions->Edit3->Text());
}

void TForm1::launchURL() {
    if (!m_services.shell->Open(frmActions->Edit2->Text()))
        qCWarning(lcApp) << "the address was not opened:" << frmActions->Edit2->Text();
}

void Delay(int ms) {
    const platform::TickCounter& counter = *AppServices().ticks;
    const std::uint32_t start = counter.Now();
    // Compared as signed first: a negative wait would be a huge one as unsigned.
    if (ms <= 0)
        return;
    // A wait ends early once the program has been asked to end: nothing waits on it any more.
    while (!Application->Terminated()) {
        // Unsigned difference: a wrap of the counter during the wait does not disturb it.
        const std::uint32_t elapsed = platform::TickCounter::Elapsed(start, counter.Now());
        if (elapsed >= std::uint32_t(ms))
            return;
        // Sleep until the next event or the end of the wait, whichever comes first.
        Application->HandleMessage(int(std::uint32_t(ms) - elapsed));
    }
}
