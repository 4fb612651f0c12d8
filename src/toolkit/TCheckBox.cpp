/*
 * Forwards every toggled signal to OnClick, when a handler is set.
 */
#include "toolkit/TCheckBox.h"

TCheckBox::TCheckBox(QWidget* parent, const QString& name)
    : TToggleButton(parent, name) {
    connect(this, &QCheckBox::toggled, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}
