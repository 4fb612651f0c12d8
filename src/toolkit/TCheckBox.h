#pragma once

#include "toolkit/TToggleButton.h"

#include <QCheckBox>

// A check box with its caption, on a background of its own colour. OnClick follows every change
// of the tick, by mouse, by the space key or by code, as the program's handlers expect.
class TCheckBox : public TToggleButton<QCheckBox> {
    Q_OBJECT
public:
    TCheckBox(QWidget* parent, const QString& name);
};
