/*
 * Paints a caption in the label's own font colour, fill, alignment and wrapping, and sizes itself
 * to the text when auto-size is on. Each setter stores its value, then runs adjust when the size
 * may change and update when the look does. The caption also names the linked focus control for
 * screen readers.
 */
#include "toolkit/TLabel.h"

#include "toolkit/Accessible.h"

#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(QWidget* parent, const QString& name)
    : TGraphicControl(parent, name) {
}

void TLabel::SetCaption(const QString& text) {
    // An unchanged caption causes no resize, repaint or screen-reader notice.
    if (text == m_caption)
        return;
    m_caption = text;
    adjust();
    update();
    NotifyAccessible(this, QAccessible::NameChanged);
    if (m_focusControl)
        m_focusControl->setAccessibleName(m_caption);
}

void TLabel::SetFocusControl(QWidget* control) {
    m_focusControl = control;
    if (control)
        control->setAccessibleName(m_caption);
}

void TLabel::SetLabelFont(const QFont& font) {
    setFont(font);
    adjust();
    update();
}

void TLabel::SetFontColor(TColor c) {
    // Only the low 24 bits are kept. A colour differing from the stored one only in its top byte
    // changes nothing.
    if ((c & 0xFFFFFF) == m_fontColor)
        return;
    m_fontColor = c & 0xFFFFFF;
    update();
}

void TLabel::SetColor(TColor c) {
    m_color = c & 0xFFFFFF;
    m_transparent = false;
    update();
}

void TLabel::SetTransparent(bool on) {
    m_transparent = on;
    update();
}

void TLabel::SetAutoSize(bool on) {
    m_autoSize = on;
    // Turning auto-size off keeps whatever size the label has now.
    adjust();
}

void TLabel::SetWordWrap(bool on) {
    m_wordWrap = on;
    adjust();
    update();
}

void TLabel::SetAlignment(TAlignment a) {
    m_alignment = a;
    update();
}

int TLabel::textFlags() const {
    int flags = Qt::AlignTop | Qt::TextExpandTabs;
    switch (m_alignment) {
    case taLeftJustify:
        flags |= Qt::AlignLeft;
        break;
    case taRightJustify:
        flags |= Qt::AlignRight;
        break;
    case taCenter:
        flags |= Qt::AlignHCenter;
        break;
    }
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    else
        flags |= Qt::TextSingleLine;
    return flags;
}

void TLabel::adjust() {
    if (!m_autoSize)
        return;
    const QFontMetrics fm(font());
    if (m_wordWrap) {
        // Wrapped text keeps the width and takes the height of the text laid out in it. The very
        // tall rectangle keeps the height from being cut off, and the height is never less than
        // one line, even for an empty caption.
        const QRect r = fm.boundingRect(QRect(0, 0, width(), 100000), textFlags(), m_caption);
        resize(width(), std::max(r.height(), fm.height()));
    } else {
        // Unwrapped, the label is one line tall and as wide as the text, at least 1 pixel when the
        // caption is empty.
        resize(std::max(1, fm.horizontalAdvance(m_caption)), fm.height());
    }
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A transparent label leaves the parent's pixels beneath its text.
    if (!m_transparent)
        p.fillRect(rect(), ToQColor(m_color));
    if (m_caption.isEmpty())
        return;
    p.setFont(font());
    p.setPen(ToQColor(m_fontColor));
    // The painter starts from the application's direction, not the label's own.
    p.setLayoutDirection(layoutDirection());
    p.drawText(rect(), textFlags(), m_caption);
}

void TLabel::CMMouseEnter() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TLabel::CMMouseLeave() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}
