/*
 * Builds and runs the actions dialog, where the user chooses what happens at a countdown's end: an
 * alarm or a sound file, a message, a program, a shutdown option, a URL and whether the timer
 * loops. The constructor lays out every control in code and only then builds the hover table from
 * those controls. Each check box enables its dependent input, and the browse buttons fill path
 * fields from open dialogs. Tick and cross both just close the window, so the choices stay in the
 * controls. The global frmActions pointer is cleared when the instance it names is destroyed.
 */
#include "app/Unit2.h"

#include "app/General.h"
#include "app/Logging.h"
#include "app/Look.h"
#include "app/Maker.h"
#include "platform/Shell.h"
#include "toolkit/Components.h"

// Global handle to the dialog; null until assigned, and reset by the destructor when it names the
// instance being destroyed.
TfrmActions* frmActions = nullptr;

// The 350 by 474 size matches the background image's bounds, so the picture fills the whole
// window; poMainFormCenter centres it over the main form.
TfrmActions::TfrmActions()
    : TForm(QStringLiteral("frmActions"), QStringLiteral("Actions"), 350, 474, poMainFormCenter) {
    createComponents();
    // The hover table holds pointers to the picture buttons, so it must be built after
    // createComponents has made them; built earlier, it would capture controls that do not exist
    // yet.
    m_hover = hoverTable();
    OnCreate = Bind(this, &TfrmActions::FormCreate);
}

TfrmActions::~TfrmActions() {
    // Clears the global only when it names this instance, so destroying some other instance leaves
    // the pointer alone.
    if (frmActions == this)
        frmActions = nullptr;
}

void TfrmActions::createComponents() {
    using namespace ui;
    using look::Courier;
    using look::FaceGrey;
    // clang-format off
    Image1 = Make(this, "Image1", Image{.bounds = {0, 0, 350, 474}, .art = Art::Jpeg,
        .OnMouseDown = Bind(this, &TfrmActions::Image1MouseDown)});
    // The title also starts a window drag, since it sits on the background and would otherwise
    // take presses that the image handles.
    Label3 = Make(this, "Label3", Label{.bounds = {91, 10, 150, 18}, .caption = "Actions manager",
        .font = Courier(16, true), .fontColor = look::TextGrey,
        .OnMouseDown = Bind(this, &TfrmActions::Label3MouseDown)});

    // Tick, cross and help sit in one row at y 410, 45 pixels apart (110, 155, 200).
    HoverImage1 = Make<THoverImage>(this, "HoverImage1", Image{.bounds = {110, 410, 36, 36},
        .art = Art::Picture, .name = "OK", .center = true, .transparent = true,
        .OnClick = Bind(this, &TfrmActions::HoverImage1Click),
        .OnMouseEnter = Bind(this, &TfrmActions::HoverImage1MouseEnter),
        .OnMouseLeave = Bind(this, &TfrmActions::HoverImage1MouseLeave)});
    HoverImage2 = Make<THoverImage>(this, "HoverImage2", Image{.bounds = {155, 410, 36, 36},
        .art = Art::Picture, .name = "Cancel", .center = true, .transparent = true,
        .OnClick = Bind(this, &TfrmActions::HoverImage2Click),
        .OnMouseEnter = Bind(this, &TfrmActions::HoverImage2MouseEnter),
        .OnMouseLeave = Bind(this, &TfrmActions::HoverImage2MouseLeave)});
    HoverImage3 = Make<THoverImage>(this, "HoverImage3", Image{.bounds = {200, 410, 36, 36},
        .art = Art::Picture, .name = "Help", .center = true, .transparent = true,
        .OnClick = Bind(this, &TfrmActions::HoverImage3Click),
        .OnMouseEnter = Bind(this, &TfrmActions::HoverImage3MouseEnter),
        .OnMouseLeave = Bind(this, &TfrmActions::HoverImage3MouseLeave)});
    // Browse button for the sound file, placed just right of Edit3 (65 + 229 = 294, then 299).
    HoverImage4 = Make<THoverImage>(this, "HoverImage4", Image{.bounds = {299, 80, 24, 24},
        .art = Art::Picture, .name = "Browse for the sound file", .center = true, .transparent = true, .autoSize = true,
        .OnClick = Bind(this, &TfrmActions::HoverImage4Click),
        .OnMouseEnter = Bind(this, &TfrmActions::HoverImage4MouseEnter),
        .OnMouseLeave = Bind(this, &TfrmActions::HoverImage4MouseLeave)});
    // Reuses HoverImage4's enter and leave handlers; the hover table finds the row by Sender, so
    // this button still gets its own row.
    HoverImage5 = Make<THoverImage>(this, "HoverImage5", Image{.bounds = {299, 250, 24, 24},
        .art = Art::Picture, .name = "Browse for the program", .center = true, .transparent = true, .autoSize = true,
        .OnClick = Bind(this, &TfrmActions::HoverImage5Click),
        .OnMouseEnter = Bind(this, &TfrmActions::HoverImage4MouseEnter),
        .OnMouseLeave = Bind(this, &TfrmActions::HoverImage4MouseLeave)});
    // Hidden, with no handlers and no hover-table row.
    HoverImage6 = Make<THoverImage>(this, "HoverImage6", Image{.bounds = {190, 40, 32, 32},
        .art = Art::Picture, .transparent = true, .autoSize = true, .visible = false});
    // Hidden; a click runs the same handler as the help button and opens the product page.
    HoverImage7 = Make<THoverImage>(this, "HoverImage7", Image{.bounds = {35, 410, 36, 36},
        .art = Art::Picture, .name = "Help", .center = true, .transparent = true, .visible = false,
        .OnClick = Bind(this, &TfrmActions::HoverImage3Click),
        .OnMouseEnter = Bind(this, &TfrmActions::HoverImage7MouseEnter),
        .OnMouseLeave = Bind(this, &TfrmActions::HoverImage7MouseLeave)});

    // Checked by default, together with RadioButton1, so a fresh dialog sounds the built-in alarm.
    CheckBox1 = Make<TCheckBox>(this, "CheckBox1", Choice{.bounds = {20, 35, 97, 17},
        .caption = "Sound alarm", .font = Courier(12), .color = FaceGrey, .checked = true});
    CheckBox2 = Make<TCheckBox>(this, "CheckBox2", Choice{.bounds = {20, 110, 116, 17},
        .caption = "Show Message", .font = Courier(12), .color = FaceGrey,
        .OnClick = Bind(this, &TfrmActions::CheckBox2Click)});
    // Starts disabled to match CheckBox2, which starts unchecked; CheckBox2Click keeps the two in
    // step.
    Memo1 = Make<TMemo>(this, "Memo1", Field{.bounds = {20, 130, 301, 89}, .text = "Message:",
        .font = look::Consolas(11), .fontColor = clAqua, .color = clBlack, .enabled = false,
        .name = "Message"});
    CheckBox3 = Make<TCheckBox>(this, "CheckBox3", Choice{.bounds = {20, 230, 156, 17},
        .caption = "Execute Program", .font = Courier(12), .color = FaceGrey});
    Edit1 = Make<TEdit>(this, "Edit1", Field{.bounds = {20, 250, 274, 22}, .font = Courier(11),
        .fontColor = clAqua, .color = clBlack, .name = "Program"});
    CheckBox4 = Make<TCheckBox>(this, "CheckBox4", Choice{.bounds = {20, 280, 156, 17},
        .caption = "Shutdown Windows", .font = Courier(12), .color = FaceGrey,
        .OnClick = Bind(this, &TfrmActions::CheckBox4Click)});
    // Disabled until CheckBox4 is checked; item 0 (Shutdown) is preselected, so enabling it
    // already has a choice.
    RadioGroup1 = Make(this, "RadioGroup1", RadioGroup{.bounds = {35, 297, 291, 36},
        .caption = "Options", .items = {"Shutdown", "Restart", "Log off"}, .columns = 3,
        .itemIndex = 0, .font = Courier(11), .color = FaceGrey, .enabled = false});
    CheckBox6 = Make<TCheckBox>(this, "CheckBox6", Choice{.bounds = {20, 391, 91, 17},
        .caption = "Loop timer", .font = Courier(12), .color = FaceGrey});
    CheckBox7 = Make<TCheckBox>(this, "CheckBox7", Choice{.bounds = {20, 347, 97, 17},
        .caption = "Launch URL", .font = Courier(12), .color = FaceGrey});
    // Pre-filled with kMakerAddress, so ticking Launch URL without editing opens that address.
    Edit2 = Make<TEdit>(this, "Edit2", Field{.bounds = {20, 365, 306, 22},
        .text = QString::fromLatin1(kMakerAddress), .font = Courier(11), .fontColor = clAqua,
        .color = clBlack, .name = "URL"});
    RadioButton1 = Make<TRadioButton>(this, "RadioButton1", Choice{.bounds = {45, 50, 126, 17},
        .caption = "Use built in sound", .font = look::Verdana(11), .color = FaceGrey,
        .checked = true});
    RadioButton2 = Make<TRadioButton>(this, "RadioButton2", Choice{.bounds = {45, 65, 113, 17},
        .caption = "Play sound file", .font = look::Verdana(11), .color = FaceGrey});
    Edit3 = Make<TEdit>(this, "Edit3", Field{.bounds = {65, 80, 229, 22}, .font = Courier(11),
        .fontColor = clAqua, .color = clBlack, .name = "Sound file"});

    // 32-pixel pictures for the tick, cross, help and folder buttons and 24-pixel pictures for the
    // browse buttons; the hover table's indices point into these two lists.
    ImageList1 = Make(this, "ImageList1", ImageList{.width = 32, .height = 32});
    ImageList2 = Make(this, "ImageList2", ImageList{.width = 24, .height = 24});
    // Filters take the form description|pattern, so each dialog lists only WAV or EXE files.
    OpenDialog1 = Make(this, "OpenDialog1", OpenDialog{.filter = "WAV Sound File|*.WAV"});
    OpenDialog2 = Make(this, "OpenDialog2", OpenDialog{.filter = "Executable Files|*.exe"});
    // clang-format on

    // The tab order is not the reading order.
    SetTabOrder({CheckBox1, CheckBox2, Memo1, CheckBox3, Edit1, CheckBox4, RadioGroup1->Button(0),
                 RadioGroup1->Button(1), RadioGroup1->Button(2), CheckBox6, CheckBox7, Edit2,
                 RadioButton1, RadioButton2, Edit3});
    // The picture buttons come after the other controls, in the order they read.
    SetTabOrder({Edit3, HoverImage4, HoverImage5, HoverImage1, HoverImage2, HoverImage3});
}

// ---- window events ---------------------------------------------------------------------------

void TfrmActions::FormCreate(QObject*) {
    // Clips the window to the background image's rectangle with 60 by 60 rounded corners.
    SetRoundRegion(Image1->geometry(), 60, 60);
}

void TfrmActions::Image1MouseDown(QObject*, TMouseButton, TShiftState, int, int) {
    // Pressing anywhere on the background starts dragging the window.
    StartMove();
}

void TfrmActions::Label3MouseDown(QObject*, TMouseButton, TShiftState, int, int) {
    StartMove();
}

// ---- settings --------------------------------------------------------------------------------

void TfrmActions::CheckBox2Click(QObject*) {
    // Runs after the check state changes, so the memo follows the new state on every click.
    Memo1->SetEnabled(CheckBox2->Checked());
}

void TfrmActions::CheckBox4Click(QObject*) {
    RadioGroup1->SetEnabled(CheckBox4->Checked());
}

void TfrmActions::HoverImage4Click(QObject*) {
    // When the dialog is cancelled, Execute returns false and the field keeps its earlier path.
    if (OpenDialog1->Execute())
        Edit3->SetText(OpenDialog1->FileName());
}

void TfrmActions::HoverImage5Click(QObject*) {
    if (OpenDialog2->Execute())
        Edit1->SetText(OpenDialog2->FileName());
}

// ---- buttons ---------------------------------------------------------------------------------
// Tick and cross are the same: whatever was changed stays in the controls.

void TfrmActions::HoverImage1Click(QObject*) {
    // Only closes the window; nothing is copied or reverted, so the cross behaves exactly the same
    // way.
    Close();
}

void TfrmActions::HoverImage2Click(QObject*) {
    Close();
}

void TfrmActions::HoverImage3Click(QObject*) {
    // A failed open is only logged; the dialog stays as it was.
    if (!m_services.shell->Open(QString::fromLatin1(kProductPage)))
        qCWarning(lcApp) << "the product page was not opened";
}

// ---- hover feedback --------------------------------------------------------------------------

// Each leave restores only the picture the pointer left; the dialog has no status line.
HoverTable TfrmActions::hoverTable() {
    using enum HoverRow::Look;
    // clang-format off
    return HoverTable({
        // control    look  normal picture
        {HoverImage1, Red,  ImageList1, 0}, // tick
        {HoverImage2, Red,  ImageList1, 1}, // cross
        {HoverImage3, Red,  ImageList1, 2}, // question mark
        {HoverImage4, Red,  ImageList2, 0}, // open folder: the sound file
        {HoverImage5, Red,  ImageList2, 0}, // open folder: the program
        {HoverImage7, Red,  ImageList1, 3}, // folder, hidden
    });
    // clang-format on
}

// Delegates to PaintImageRed for the given picture button.
void TfrmActions::MakeRedIm(THoverImage* image) {
    PaintImageRed(image);
}

// The browse buttons share the HoverImage4 handlers; each finds its own row.
// clang-format off
void TfrmActions::HoverImage1MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TfrmActions::HoverImage1MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TfrmActions::HoverImage2MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TfrmActions::HoverImage2MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TfrmActions::HoverImage3MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TfrmActions::HoverImage3MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
// Shared by HoverImage4 and HoverImage5; both rows restore picture 0 of ImageList2 on leave.
void TfrmActions::HoverImage4MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TfrmActions::HoverImage4MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TfrmActions::HoverImage7MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TfrmActions::HoverImage7MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
// clang-format on
