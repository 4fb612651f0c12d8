#pragma once

#include "toolkit/Colors.h"
#include "toolkit/Events.h"

#include <QString>
#include <QWidget>

// The palette of a check box or radio button: caption colour, background colour, a white box.
void SetButtonColors(QWidget* button, TColor fontColor, TColor color);

// What a check box and a radio button share: bounds, a caption, a tick, the two colours and an
// OnClick; each kind says itself which changes of the tick OnClick follows.
template <class QtButton> class TToggleButton : public QtButton {
public:
    void SetBounds(int left, int top, int width, int height) {
        this->setGeometry(left, top, width, height);
    }
    QString Caption() const { return this->text(); }
    void SetCaption(const QString& caption) { this->setText(caption); }
    bool Checked() const { return this->isChecked(); }
    void SetChecked(bool on) { this->setChecked(on); }
    void SetColors(TColor fontColor, TColor color) { SetButtonColors(this, fontColor, color); }

    TNotifyEvent OnClick;

protected:
    TToggleButton(QWidget* parent, const QString& name)
        : QtButton(parent) {
        this->setObjectName(name);
        SetColors(clBlack, clBtnFace);
    }
};
