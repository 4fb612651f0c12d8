#include "toolkit/TEdit.h"

#include "toolkit/SunkenBorder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>
#include <utility>

namespace {
constexpr TColor DisabledText = 0x808080;
constexpr TColor Selection = 0x800000; // navy
} // namespace

void SetFieldColors(QWidget* field, TColor fontColor, TColor color) {
    QPalette pal = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const TColor text = group == QPalette::Disabled ? DisabledText : fontColor;
        pal.setColor(group, QPalette::Base, ToQColor(color));
        pal.setColor(group, QPalette::Window, ToQColor(color));
        pal.setColor(group, QPalette::Text, ToQColor(text));
        pal.setColor(group, QPalette::WindowText, ToQColor(text));
        pal.setColor(group, QPalette::Highlight, ToQColor(Selection));
        pal.setColor(group, QPalette::HighlightedText, ToQColor(clWhite));
    }
    field->setPalette(pal);
}

bool HoldFontChange(QWidget* field, QEvent* event, bool& held) {
    if (event->type() != QEvent::FontChange || field->testAttribute(Qt::WA_WState_Polished))
        return false;
    held = true;
    return true;
}

void ReleaseHeldFont(QWidget* field, QEvent* event, bool& held) {
    if (event->type() != QEvent::Polish || !std::exchange(held, false))
        return;
    QEvent change(QEvent::FontChange);
    QCoreApplication::sendEvent(field, &change);
}

TEdit::TEdit(QWidget* parent, const QString& name)
    : QLineEdit(parent) {
    setObjectName(name);
    SetFieldColors(this, clBlack, clWhite);
    setFrame(false);
    setTextMargins(SunkenBorderWidth, SunkenBorderWidth, SunkenBorderWidth, SunkenBorderWidth);
}

bool TEdit::event(QEvent* event) {
    const bool handled = QLineEdit::event(event);
    ReleaseHeldFont(this, event, m_fontHeld);
    return handled;
}

void TEdit::changeEvent(QEvent* event) {
    if (HoldFontChange(this, event, m_fontHeld))
        QWidget::changeEvent(event);
    else
        QLineEdit::changeEvent(event);
}

void TEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    PaintSunkenBorder(this);
}
