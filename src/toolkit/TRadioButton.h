#pragma once

#include "toolkit/TToggleButton.h"

#include <QRadioButton>

// A radio button. The radio buttons with the same parent form one group: selecting one clears
// the others. OnClick follows the button becoming selected.
class TRadioButton : public TToggleButton<QRadioButton> {
    Q_OBJECT
public:
    TRadioButton(QWidget* parent, const QString& name);
};
