#pragma once

// The one way a window makes its components: a struct per kind of component holding what a
// layout sets, filled with designated initialisers, and Make, which creates the component under
// its name and sets all of it. A layout function then reads like the window's component table:
//
//     Label3 = Make(this, "Label3", ui::Label{.bounds = {36, 14, 180, 18},
//                                             .caption = "Tavorine v1.10", ...});
//
// Pictures come from the embedded artwork under "<window>.<component>", the window being the
// form the component is made in. What a layout leaves out gets the default written here; a
// font left out is the component's own.

#include "toolkit/Colors.h"
#include "toolkit/Events.h"
#include "toolkit/TCheckBox.h"
#include "toolkit/TEdit.h"
#include "toolkit/TImage.h"
#include "toolkit/TImageList.h"
#include "toolkit/TLabel.h"
#include "toolkit/TMemo.h"
#include "toolkit/TOpenDialog.h"
#include "toolkit/TPaintBox.h"
#include "toolkit/TPanel.h"
#include "toolkit/TRadioButton.h"
#include "toolkit/TRadioGroup.h"
#include "toolkit/TRichEdit.h"
#include "toolkit/TSpeedButton.h"
#include "toolkit/TTimer.h"
#include "toolkit/TUpDown.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <type_traits>

class TForm;

namespace ui {

// Where a picture control's picture comes from.
enum class Art {
    None,    // none: drawn at run time
    Picture, // the artwork's picture "<window>.<component>"
    Jpeg,    // the artwork's JPEG "<window>.<component>.jpg" (the window backgrounds)
};

// A picture control, or a control derived from it (Make<THoverImage>).
struct Image {
    QRect bounds;
    Art art = Art::None;
    QString hint;
    // What screen readers call it where it has no hint, and the name of its second action, which
    // does what a press of the right button does (none when empty).
    QString name;
    QString rightButtonAction;
    bool center = false;
    bool transparent = false;
    bool autoSize = false;
    bool visible = true;
    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    // Only for controls that report the pointer coming and going.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
};

// Text drawn on the window. Without a colour it is transparent, drawn on what lies beneath.
struct Label {
    QRect bounds;
    QString caption;
    std::optional<QFont> font;
    TColor fontColor = clBlack;
    std::optional<TColor> color;
    bool autoSize = false;
    bool wordWrap = false;
    TLabel::TAlignment alignment = TLabel::taLeftJustify;
    std::optional<Qt::CursorShape> cursor;
    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
};

struct Panel {
    QRect bounds;
    TColor color = clBtnFace;
};

struct PaintBox {
    QRect bounds;
    TColor color = clBtnFace;
};

// A glyph button; its glyph is the artwork's picture "<window>.<component>".
struct SpeedButton {
    QRect bounds;
    bool flat = false;
    QString name; // what screen readers call it
    TNotifyEvent OnClick;
};

// A check box or a radio button.
struct Choice {
    QRect bounds;
    QString caption;
    std::optional<QFont> font;
    TColor fontColor = clBlack;
    TColor color = clBtnFace;
    bool checked = false;
    TNotifyEvent OnClick;
};

// A one-line edit box, a memo or a rich edit.
struct Field {
    QRect bounds;
    QString text;
    std::optional<QFont> font;
    TColor fontColor = clBlack;
    TColor color = clWhite;
    bool enabled = true;
    // What screen readers call it: the caption of the label beside it, or else a name.
    TLabel* label = nullptr;
    QString name;
};

struct RadioGroup {
    QRect bounds;
    QString caption;
    QStringList items;
    int columns = 1;
    int itemIndex = -1;
    std::optional<QFont> font;
    TColor fontColor = clBlack;
    TColor color = clBtnFace;
    bool enabled = true;
};

struct UpDown {
    QRect bounds;
    TEdit* associate = nullptr;
    int min = 0;
    int max = 100;
    int position = 0;
};

struct Timer {
    int interval = 1000;
    TNotifyEvent OnTimer;
};

// Pictures of one size; they are the artwork's list "<window>.<component>".
struct ImageList {
    int width = 16;
    int height = 16;
};

struct OpenDialog {
    QString filter;
};

// The artwork's key of a component: "<window>.<component>", the window being the form (or
// else the top object) it is made in.
QString ArtKey(const QObject* owner, const char* name);

// Sets what every picture control has; Make<C> for a control derived from TImage adds the rest.
void SetUp(TImage* c, const char* name, const Image& p);

template <class C = TImage> C* Make(QWidget* parent, const char* name, const Image& p) {
    auto* c = new C(parent, QString::fromLatin1(name));
    SetUp(c, name, p);
    if constexpr (requires { c->OnMouseEnter; }) {
        c->OnMouseEnter = p.OnMouseEnter;
        c->OnMouseLeave = p.OnMouseLeave;
    }
    return c;
}
TLabel* Make(QWidget* parent, const char* name, const Label& p);
TPanel* Make(QWidget* parent, const char* name, const Panel& p);
TPaintBox* Make(QWidget* parent, const char* name, const PaintBox& p);
TSpeedButton* Make(QWidget* parent, const char* name, const SpeedButton& p);
TRadioGroup* Make(QWidget* parent, const char* name, const RadioGroup& p);
TUpDown* Make(QWidget* parent, const char* name, const UpDown& p);
TTimer* Make(QObject* owner, const char* name, const Timer& p);
TImageList* Make(QObject* owner, const char* name, const ImageList& p);
TOpenDialog* Make(QObject* owner, const char* name, const OpenDialog& p);

// The kinds that share a struct are named: Make<TCheckBox>(...), Make<TMemo>(...).
template <class C>
concept ChoiceControl = std::is_same_v<C, TCheckBox> || std::is_same_v<C, TRadioButton>;
template <class C>
concept FieldControl =
    std::is_same_v<C, TEdit> || std::is_same_v<C, TMemo> || std::is_same_v<C, TRichEdit>;

template <ChoiceControl C> C* Make(QWidget* parent, const char* name, const Choice& p) {
    auto* c = new C(parent, QString::fromLatin1(name));
    c->SetBounds(p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    if (p.font)
        c->setFont(*p.font);
    c->SetColors(p.fontColor, p.color);
    c->SetCaption(p.caption);
    c->SetChecked(p.checked);
    c->OnClick = p.OnClick;
    return c;
}
template <FieldControl C> C* Make(QWidget* parent, const char* name, const Field& p) {
    auto* c = new C(parent, QString::fromLatin1(name));
    c->SetBounds(p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    if (p.font)
        c->setFont(*p.font);
    c->SetColors(p.fontColor, p.color);
    c->SetText(p.text);
    if (!p.enabled)
        c->setEnabled(false);
    if (p.label)
        p.label->SetFocusControl(c);
    if (!p.name.isEmpty())
        c->setAccessibleName(p.name);
    return c;
}

// The order Tab takes through a window's controls, where it is not the order they were made in.
void SetTabOrder(std::initializer_list<QWidget*> order);

} // namespace ui
