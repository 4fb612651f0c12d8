#pragma once

#include "toolkit/TMemo.h"

// A box of text that is always taken as plain text: markup shows as typed, never as formatting.
// Lines wrap at the box's width; there are no scroll bars, so text beyond the bottom is reached
// with the caret only. Tab moves on to the next control.
class TRichEdit : public TMemo {
    Q_OBJECT
public:
    TRichEdit(QWidget* parent, const QString& name);
};
