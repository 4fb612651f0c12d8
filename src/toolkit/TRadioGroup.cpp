/*
 * Shows a captioned, etched frame with one radio button per item, set out in columns. SetItems
 * rebuilds the buttons and keeps the old selection index where it still fits. arrange places the
 * buttons again after any change of bounds, columns, items or font. Each button that becomes
 * checked calls OnClick with the group as sender. The buttons are siblings under one widget, so
 * Qt's auto-exclusivity lets only one stay checked.
 */
#include "toolkit/TRadioGroup.h"

#include "toolkit/Accessible.h"
#include "toolkit/Edges.h"
#include "toolkit/TToggleButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent, const QString& name)
    : QWidget(parent) {
    InstallAccessibility();
    setObjectName(name);
    SetColors(clBlack, clBtnFace);
}

void TRadioGroup::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    arrange();
}

void TRadioGroup::SetCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void TRadioGroup::SetColors(TColor fontColor, TColor color) {
    m_fontColor = fontColor & 0xFFFFFF;
    m_color = color & 0xFFFFFF;
    // The items take the same palette through their parent.
    SetButtonColors(this, m_fontColor, m_color);
    update();
}

void TRadioGroup::SetItems(const QStringList& items) {
    // The index from before the rebuild; SetItemIndex applies it to the new buttons (which calls
    // OnClick) or clears them all when it is past the new count: item 3 selected and 2 items given
    // leaves none.
    const int keep = ItemIndex();
    for (QRadioButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        b->setObjectName(objectName() + QStringLiteral(".") + QString::number(i));
        b->setFont(font());
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && OnClick)
                OnClick(this);
        });
        b->show();
        m_buttons.push_back(b);
    }
    SetItemIndex(keep);
    arrange();
}

void TRadioGroup::SetColumns(int columns) {
    // Fewer than one column is taken as one, so the divisions in arrange never divide by zero.
    m_columns = std::max(1, columns);
    arrange();
}

int TRadioGroup::ItemIndex() const {
    // The first checked button wins; with no buttons, or none checked, the answer is -1.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isChecked())
            return int(i);
    }
    return -1;
}

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < int(m_buttons.size())) {
        m_buttons[std::size_t(index)]->setChecked(true);
        return;
    }
    // No selection: the buttons must stop excluding each other for a moment to all be clear.
    for (QRadioButton* b : m_buttons) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

QRadioButton* TRadioGroup::Button(int index) const {
    if (index < 0 || index >= int(m_buttons.size()))
        return nullptr;
    return m_buttons[std::size_t(index)];
}

void TRadioGroup::arrange() {
    if (m_buttons.empty())
        return;
    // Columns of equal width; the rows share the height below the caption, the remainder split
    // above and below them.
    const int count = int(m_buttons.size());
    // Rounded up: 5 items in 2 columns give 3 per column, a full first column and 2 in the second.
    const int perColumn = (count + m_columns - 1) / m_columns;
    const int textHeight = QFontMetrics(font()).height();
    const int buttonWidth = (width() - 10) / m_columns;
    // Height below the caption line, less 5 pixels of frame.
    const int free = height() - textHeight - 5;
    const int buttonHeight = std::max(1, free / perColumn);
    // Example: height 100 and font height 15 give free 80; 3 per column gives rows of 26,
    // remainder 2, so rows start at 15 + 1 + 1 = 17.
    const int topMargin = textHeight + 1 + (free % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        // Column i / perColumn, 8 pixels in from the left, all columns sharing the width less 10.
        m_buttons[std::size_t(i)]->setGeometry((i / perColumn) * buttonWidth + 8,
                                               (i % perColumn) * buttonHeight + topMargin,
                                               buttonWidth, buttonHeight);
    }
}

void TRadioGroup::resizeEvent(QResizeEvent*) {
    arrange();
}

void TRadioGroup::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The buttons take the new font too, and arrange runs again because the row layout follows the
    // font's height.
    if (event->type() == QEvent::FontChange) {
        for (QRadioButton* b : m_buttons)
            b->setFont(font());
        arrange();
    }
}

void TRadioGroup::paintEvent(QPaintEvent*) {
    // An etched frame from the middle of the caption's height down, the caption cut into it.
    QPainter p(this);
    const QFontMetrics fm(font());
    // The frame starts at half the caption's height, so the caption's middle lies on the top edge.
    const int top = fm.height() / 2;
    const QRect frame(0, top, width() - 1, height() - top - 1);
    DrawEdges(p, frame, ToQColor(EdgeShadow), ToQColor(EdgeShadow));
    // A light edge one pixel down and right of the dark one gives the etched look.
    DrawEdges(p, frame.translated(1, 1), ToQColor(EdgeLight), ToQColor(EdgeLight));
    if (m_caption.isEmpty())
        return;
    const QRect textRect(8, 0, fm.horizontalAdvance(m_caption), fm.height());
    // Filled with the group's colour so the frame line under the caption is hidden.
    p.fillRect(textRect, ToQColor(m_color));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}
