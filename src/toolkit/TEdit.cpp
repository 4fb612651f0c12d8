/*
 * Colours field widgets and builds the single-line edit, which keeps its text inside a margin and
 * paints the sunken border over its edge after each paint.
 */
#include "toolkit/TEdit.h"

#include "toolkit/SunkenBorder.h"

#include <QPalette>
#include <QWidget>

namespace {
constexpr TColor DisabledText = 0x808080;
constexpr TColor Selection = 0x800000; // navy
} // namespace

void SetFieldColors(QWidget* field, TColor fontColor, TColor color) {
    QPalette pal = field->palette();
    // All three groups are set, so a disabled field keeps its background and only its text turns
    // grey.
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

TEdit::TEdit(QWidget* parent, const QString& name)
    : QLineEdit(parent) {
    setObjectName(name);
    SetFieldColors(this, clBlack, clWhite);
    // Qt's own frame is off, and margins as wide as the border keep the text clear of it.
    setFrame(false);
    setTextMargins(SunkenBorderWidth, SunkenBorderWidth, SunkenBorderWidth, SunkenBorderWidth);
}

void TEdit::paintEvent(QPaintEvent* event) {
    // Painted first, so the border lands on top.
    QLineEdit::paintEvent(event);
    PaintSunkenBorder(this);
}
