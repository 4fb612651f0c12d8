/*
 * Builds the toolkit's components from description structs. Each Make creates a component under
 * its parent or owner, gives it the struct's bounds, look and handlers, and returns it, while
 * SetUp fills in an image that already exists. Pictures come from the art store under a key made
 * of the enclosing form's object name and the component's name, so the same component name can
 * have different art in each window. SetTabOrder then links the made controls for the keyboard.
 */
#include "toolkit/Components.h"

#include "art/Art.h"
#include "toolkit/TForm.h"

namespace ui {

// Walks up the parents and stops at the first TForm; with no form in the chain, the topmost
// ancestor names the key instead. A form named Options and a component Ok give Options.Ok, and a
// null owner gives just the component name.
QString ArtKey(const QObject* owner, const char* name) {
    const QObject* window = owner;
    for (const QObject* o = owner; o; o = o->parent()) {
        window = o;
        if (qobject_cast<const TForm*>(o))
            break;
    }
    const QString component = QString::fromLatin1(name);
    return window ? window->objectName() + QLatin1Char('.') + component : component;
}

void SetUp(TImage* c, const char* name, const Image& p) {
    c->SetBounds(p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    if (!p.hint.isEmpty())
        c->SetHint(p.hint);
    if (!p.name.isEmpty())
        c->setAccessibleName(p.name);
    if (!p.rightButtonAction.isEmpty())
        c->SetRightButtonAction(p.rightButtonAction);
    // The key comes from the parent widget, since the image is passed in already made. With
    // neither Picture nor Jpeg art, no image is loaded here.
    const QString key = ArtKey(c->parentWidget(), name);
    if (p.art == Art::Picture)
        c->Picture()->SetImage(art::picture(key));
    else if (p.art == Art::Jpeg)
        c->Picture()->LoadJpeg(art::data(key + QStringLiteral(".jpg")));
    c->SetCenter(p.center);
    c->SetTransparent(p.transparent);
    c->SetAutoSize(p.autoSize);
    // The image is hidden only when the struct says so; otherwise its visibility is left as it
    // was.
    if (!p.visible)
        c->hide();
    c->OnClick = p.OnClick;
    c->OnMouseDown = p.OnMouseDown;
    // A button that does something is a tab stop; the mouse gives it no focus.
    if (c->IsButton() && (p.OnClick || p.OnMouseDown))
        c->setFocusPolicy(Qt::TabFocus);
}

TLabel* Make(QWidget* parent, const char* name, const Label& p) {
    auto* c = new TLabel(parent, QString::fromLatin1(name));
    c->SetBounds(p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    if (p.font)
        c->SetLabelFont(*p.font);
    c->SetFontColor(p.fontColor);
    c->SetCaption(p.caption);
    // Without a colour, the label is transparent and shows what lies behind it.
    if (p.color)
        c->SetColor(*p.color);
    else
        c->SetTransparent(true);
    c->SetAutoSize(p.autoSize);
    c->SetWordWrap(p.wordWrap);
    c->SetAlignment(p.alignment);
    if (p.cursor)
        c->SetCursor(*p.cursor);
    c->OnClick = p.OnClick;
    c->OnMouseDown = p.OnMouseDown;
    c->OnMouseEnter = p.OnMouseEnter;
    c->OnMouseLeave = p.OnMouseLeave;
    // A label that does something when clicked is a link, and a tab stop.
    if (p.OnClick)
        c->setFocusPolicy(Qt::TabFocus);
    return c;
}

TPanel* Make(QWidget* parent, const char* name, const Panel& p) {
    auto* c = new TPanel(parent, QString::fromLatin1(name));
    c->SetBounds(p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    c->SetColor(p.color);
    return c;
}

TPaintBox* Make(QWidget* parent, const char* name, const PaintBox& p) {
    auto* c = new TPaintBox(parent, QString::fromLatin1(name));
    c->SetBounds(p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    c->SetColor(p.color);
    return c;
}

TSpeedButton* Make(QWidget* parent, const char* name, const SpeedButton& p) {
    auto* c = new TSpeedButton(parent, QString::fromLatin1(name));
    c->SetBounds(p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    c->SetFlat(p.flat);
    if (!p.name.isEmpty())
        c->setAccessibleName(p.name);
    // The glyph is looked up under the same form-and-name key that an image's picture uses.
    c->SetGlyph(art::picture(ArtKey(parent, name)));
    c->OnClick = p.OnClick;
    return c;
}

TRadioGroup* Make(QWidget* parent, const char* name, const RadioGroup& p) {
    auto* c = new TRadioGroup(parent, QString::fromLatin1(name));
    if (p.font)
        c->setFont(*p.font);
    c->SetColors(p.fontColor, p.color);
    c->SetBounds(p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    c->SetCaption(p.caption);
    c->SetColumns(p.columns);
    c->SetItems(p.items);
    c->SetItemIndex(p.itemIndex);
    if (!p.enabled)
        c->SetEnabled(false);
    return c;
}

TUpDown* Make(QWidget* parent, const char* name, const UpDown& p) {
    auto* c = new TUpDown(parent, QString::fromLatin1(name));
    c->SetBounds(p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    c->SetMin(p.min);
    c->SetMax(p.max);
    c->SetAssociate(p.associate);
    c->SetPosition(p.position);
    return c;
}

TTimer* Make(QObject* owner, const char* name, const Timer& p) {
    auto* c = new TTimer(owner, QString::fromLatin1(name));
    c->SetInterval(p.interval);
    c->OnTimer = p.OnTimer;
    return c;
}

TImageList* Make(QObject* owner, const char* name, const ImageList& p) {
    auto* c = new TImageList(owner, QString::fromLatin1(name), p.width, p.height);
    // Here the owner may be the form itself, whose own object name then begins the key.
    c->AddAll(art::imageList(ArtKey(owner, name)));
    return c;
}

TOpenDialog* Make(QObject* owner, const char* name, const OpenDialog& p) {
    auto* c = new TOpenDialog(owner, QString::fromLatin1(name));
    c->SetFilter(p.filter);
    return c;
}

// Links each widget to the next one, so {a, b, c} puts a before b and b before c; a list of fewer
// than two widgets sets nothing.
void SetTabOrder(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace ui
