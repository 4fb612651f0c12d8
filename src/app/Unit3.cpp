/*
 * Builds the set-time dialog from a background picture cut to rounded corners, a black panel
 * holding the hour, minute and second edits with their up-downs, and OK and Cancel pictures that
 * turn red under the pointer. The constructor's order matters: createComponents() makes every
 * control, hoverTable() then reads their pointers into m_hover, and only after that is FormCreate
 * bound to shape the window from Image1's geometry. Dragging the background or the title label
 * moves the window, and OK, Cancel and the close glyph end it with a modal result.
 */
#include "app/Unit3.h"

#include "app/General.h"
#include "app/Look.h"
#include "toolkit/Components.h"

TfrmSetTime* frmSetTime = nullptr;

TfrmSetTime::TfrmSetTime()
    : TForm(QStringLiteral("frmSetTime"), QStringLiteral("Set Time"), 351, 227, poMainFormCenter) {
    createComponents();
    // Must follow createComponents(): the table is built from HoverImage1, HoverImage2 and
    // ImageList1, which are null before it.
    m_hover = hoverTable();
    OnCreate = Bind(this, &TfrmSetTime::FormCreate);
}

TfrmSetTime::~TfrmSetTime() {
    // Clears the global only when it names this object, so destroying any other instance leaves
    // the live pointer untouched.
    if (frmSetTime == this)
        frmSetTime = nullptr;
}

void TfrmSetTime::createComponents() {
    using namespace ui;
    using look::Courier;
    // clang-format off
    Image1 = Make(this, "Image1", Image{.bounds = {0, 0, 351, 227}, .art = Art::Jpeg,
        .OnMouseDown = Bind(this, &TfrmSetTime::Image1MouseDown)});
    Label5 = Make(this, "Label5", Label{.bounds = {31, 13, 132, 22}, .caption = "Tavorine",
        .font = Courier(19, true), .fontColor = look::TextGrey,
        .OnMouseDown = Bind(this, &TfrmSetTime::Label5MouseDown)});
    SpeedButton3 = Make(this, "SpeedButton3", SpeedButton{.bounds = {296, 8, 17, 17},
        .flat = true, .name = "Close", .OnClick = Bind(this, &TfrmSetTime::SpeedButton3Click)});

    HoverImage2 = Make<THoverImage>(this, "HoverImage2", Image{.bounds = {170, 168, 36, 36},
        .art = Art::Picture, .name = "Cancel", .center = true, .transparent = true,
        .OnClick = Bind(this, &TfrmSetTime::HoverImage2Click),
        .OnMouseEnter = Bind(this, &TfrmSetTime::HoverImage2MouseEnter),
        .OnMouseLeave = Bind(this, &TfrmSetTime::HoverImage2MouseLeave)});
    HoverImage1 = Make<THoverImage>(this, "HoverImage1", Image{.bounds = {125, 168, 36, 36},
        .art = Art::Picture, .name = "OK", .center = true, .transparent = true,
        .OnClick = Bind(this, &TfrmSetTime::HoverImage1Click),
        .OnMouseEnter = Bind(this, &TfrmSetTime::HoverImage1MouseEnter),
        .OnMouseLeave = Bind(this, &TfrmSetTime::HoverImage1MouseLeave)});

    Panel1 = Make(this, "Panel1", Panel{.bounds = {30, 65, 291, 86}, .color = clBlack});
    Label4 = Make(Panel1, "Label4", Label{.bounds = {31, 25, 28, 14}, .caption = "Hour",
        .font = Courier(11, true), .fontColor = clAqua});
    Label2 = Make(Panel1, "Label2", Label{.bounds = {111, 25, 49, 14}, .caption = "Minutes",
        .font = Courier(11, true), .fontColor = clAqua});
    Label3 = Make(Panel1, "Label3", Label{.bounds = {191, 25, 49, 14}, .caption = "Seconds",
        .font = Courier(11, true), .fontColor = clAqua});
    Label6 = Make(Panel1, "Label6", Label{.bounds = {5, 5, 63, 16}, .caption = "Set Timer",
        .font = Courier(12, true), .fontColor = clAqua, .color = clBlack});

    // Hours: Edit3 sits under its Label4 caption and pairs with UpDown3. The numbering does not
    // follow the column order, which runs Edit3, Edit1, Edit2.
    Edit3 = Make<TEdit>(Panel1, "Edit3", Field{.bounds = {31, 40, 41, 21},
        .font = look::SansSerif(11), .fontColor = clAqua, .color = clBlack,
        .label = Label4});
    Edit1 = Make<TEdit>(Panel1, "Edit1", Field{.bounds = {111, 40, 41, 21},
        .font = look::SansSerif(11), .fontColor = clAqua, .color = clBlack,
        .label = Label2});
    // Each up-down sits against its edit's right edge, here 111 + 41 = 152. Minutes and seconds
    // stop at 59 and hours at 99, so the arrows reach at most 99:59:59.
    UpDown1 = Make(Panel1, "UpDown1", UpDown{.bounds = {152, 40, 16, 21}, .associate = Edit1,
        .max = 59});
    UpDown3 = Make(Panel1, "UpDown3", UpDown{.bounds = {72, 40, 16, 21}, .associate = Edit3,
        .max = 99});
    Edit2 = Make<TEdit>(Panel1, "Edit2", Field{.bounds = {191, 40, 41, 21},
        .font = look::SansSerif(11), .fontColor = clAqua, .color = clBlack,
        .label = Label3});
    UpDown2 = Make(Panel1, "UpDown2", UpDown{.bounds = {232, 40, 16, 21}, .associate = Edit2,
        .max = 59});

    // Holds the normal pictures for the hover table: index 0 is the tick for OK and index 1 the
    // cross for Cancel, each 32x32 per Art.h.
    ImageList1 = Make(this, "ImageList1", ImageList{.width = 32, .height = 32});
    // clang-format on

    // Tab goes hours, minutes, seconds; the up-downs are no tab stops. Then the dialog's buttons,
    // and last the close glyph, as in the main window.
    SetTabOrder({Edit3, Edit1, Edit2, HoverImage1, HoverImage2, SpeedButton3});
}

// ---- window events ---------------------------------------------------------------------------

void TfrmSetTime::FormCreate(QObject*) {
    // Cuts the window to Image1's 351x227 bounds with 60x60 corner ellipses. Per RoundRect.h the
    // background is drawn to the same rows, so the drawn outline meets the window's edge.
    SetRoundRegion(Image1->geometry(), 60, 60);
}

void TfrmSetTime::Image1MouseDown(QObject*, TMouseButton, TShiftState, int, int) {
    // Any button pressed on the background starts a drag of the whole window.
    StartMove();
}

void TfrmSetTime::Label5MouseDown(QObject*, TMouseButton, TShiftState, int, int) {
    StartMove();
}

// ---- ending the dialog -----------------------------------------------------------------------
// A close request stands at 2 until the handler returns; OK overrides it after asking.

void TfrmSetTime::HoverImage1Click(QObject*) {
    Close();
    SetModalResult(1);
}

void TfrmSetTime::HoverImage2Click(QObject*) {
    SetModalResult(2);
    Close();
}

void TfrmSetTime::SpeedButton3Click(QObject*) {
    // Ends with the same 2 as Cancel, since nothing here overrides it.
    Close();
}

// ---- hover feedback --------------------------------------------------------------------------

// No status line here; each leave restores only the picture the pointer left.
HoverTable TfrmSetTime::hoverTable() {
    using enum HoverRow::Look;
    // clang-format off
    return HoverTable({
        // control    look  normal picture
        {HoverImage1, Red,  ImageList1, 0}, // OK
        {HoverImage2, Red,  ImageList1, 1}, // Cancel
    });
    // clang-format on
}

void TfrmSetTime::MakeRedIm(THoverImage* image) {
    PaintImageRed(image);
}

// clang-format off
void TfrmSetTime::HoverImage1MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
// Leave puts back ImageList1 picture 0 for OK or 1 for Cancel, as the table's rows give.
void TfrmSetTime::HoverImage1MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
void TfrmSetTime::HoverImage2MouseEnter(QObject* Sender) { m_hover.Enter(Sender); }
void TfrmSetTime::HoverImage2MouseLeave(QObject* Sender) { m_hover.Leave(Sender); }
// clang-format on
