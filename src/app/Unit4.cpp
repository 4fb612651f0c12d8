/*
 * Builds the message window: a 599x101 background cut to rounded corners, a black rich-edit field
 * for the text and a close glyph. Dragging the background moves the window, and the glyph only
 * closes it.
 */
#include "app/Unit4.h"

#include "app/Look.h"
#include "toolkit/Components.h"

TfrmMsg* frmMsg = nullptr;

TfrmMsg::TfrmMsg()
    : TForm(QStringLiteral("frmMsg"), QStringLiteral("Message"), 599, 101, poMainFormCenter) {
    createComponents();
    OnCreate = Bind(this, &TfrmMsg::FormCreate);
}

TfrmMsg::~TfrmMsg() {
    // Clears the global only when it names this object.
    if (frmMsg == this)
        frmMsg = nullptr;
}

void TfrmMsg::createComponents() {
    using namespace ui;
    // clang-format off
    Image1 = Make(this, "Image1", Image{.bounds = {0, 0, 599, 101}, .art = Art::Jpeg,
        .OnMouseDown = Bind(this, &TfrmMsg::Image1MouseDown)});
    SpeedButton1 = Make(this, "SpeedButton1", SpeedButton{.bounds = {556, 7, 17, 17},
        .flat = true, .name = "Close", .OnClick = Bind(this, &TfrmMsg::SpeedButton1Click)});
    // Starts out reading "Message:". Tab goes from this field to the close glyph.
    RichEdit1 = Make<TRichEdit>(this, "RichEdit1", Field{.bounds = {17, 25, 561, 54},
        .text = "Message:", .font = look::Consolas(13), .fontColor = clAqua, .color = clBlack,
        .name = "Message"});
    // clang-format on

    SetTabOrder({RichEdit1, SpeedButton1});
}

void TfrmMsg::FormCreate(QObject*) {
    SetRoundRegion(Image1->geometry(), 60, 60);
}

void TfrmMsg::Image1MouseDown(QObject*, TMouseButton, TShiftState, int, int) {
    StartMove();
}

void TfrmMsg::SpeedButton1Click(QObject*) {
    Close();
}
