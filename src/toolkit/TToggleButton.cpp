/*
 * Builds one palette for a check box, radio button or group: window and button take the background
 * colour, and text takes the caption colour. The tick box is white with black text, in each of the
 * three colour groups.
 */
#include "toolkit/TToggleButton.h"

#include <QPalette>

namespace {
constexpr TColor DisabledText = 0x808080;
}

void SetButtonColors(QWidget* button, TColor fontColor, TColor color) {
    QPalette pal = button->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The disabled group greys the text and gives the box the background colour in place of
        // white.
        const bool disabled = group == QPalette::Disabled;
        pal.setColor(group, QPalette::Window, ToQColor(color));
        pal.setColor(group, QPalette::Button, ToQColor(color));
        pal.setColor(group, QPalette::WindowText, ToQColor(disabled ? DisabledText : fontColor));
        pal.setColor(group, QPalette::ButtonText, ToQColor(disabled ? DisabledText : fontColor));
        pal.setColor(group, QPalette::Base, ToQColor(disabled ? color : clWhite));
        pal.setColor(group, QPalette::Text, ToQColor(disabled ? DisabledText : clBlack));
        pal.setColor(group, QPalette::Highlight, ToQColor(0x800000));
    }
    button->setPalette(pal);
    // So the Window colour is painted behind the widget.
    button->setAutoFillBackground(true);
}
