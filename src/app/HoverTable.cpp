/*
 * Gives each control the hover look of its row: Enter and Leave find the sender's row, then
 * recolour a picture or a label. Red rows can also put the whole bar back through RestoreAll. The
 * rows are fixed at construction, and the status label may be null.
 */
#include "app/HoverTable.h"

#include "app/General.h"
#include "app/HoverImage.h"
#include "app/Look.h"
#include "toolkit/TLabel.h"

#include <utility>

HoverTable::HoverTable(std::vector<HoverRow> rows, TLabel* status)
    : m_rows(std::move(rows))
    , m_status(status) {
}

// A linear search: a null or unlisted sender finds nothing, and if a control is listed twice the
// first row wins.
const HoverRow* HoverTable::rowOf(QObject* sender) const {
    if (!sender)
        return nullptr;
    for (const HoverRow& row : m_rows)
        if (row.control == sender)
            return &row;
    return nullptr;
}

void HoverTable::Enter(QObject* sender) const {
    const HoverRow* row = rowOf(sender);
    if (!row)
        return;
    // First, or a button that restores them all would put itself out again.
    if (row->enterRestoresAll)
        RestoreAll();
    switch (row->look) {
    case HoverRow::Look::Red: {
        auto* button = qobject_cast<THoverImage*>(row->control);
        PaintImageRed(button);
        // The hint is shown only when the control really is a picture button.
        if (m_status && button)
            m_status->SetCaption(button->Hint());
        break;
    }
    case HoverRow::Look::Strokes:
        Recolour(qobject_cast<THoverImage*>(row->control), PixelTest::Is, clBlack, clRed);
        break;
    case HoverRow::Look::Link:
        if (auto* label = qobject_cast<TLabel*>(row->control))
            label->SetFontColor(look::LinkRed);
        break;
    }
}

void HoverTable::Leave(QObject* sender) const {
    const HoverRow* row = rowOf(sender);
    if (!row)
        return;
    switch (row->look) {
    case HoverRow::Look::Red:
        if (m_status)
            m_status->SetCaption({});
        // A row that restores everything on leave is skipped here; RestoreAll below covers it,
        // since it is itself Red.
        if (!row->leaveRestoresAll)
            RestorePicture(qobject_cast<THoverImage*>(row->control), row->list, row->index);
        break;
    case HoverRow::Look::Strokes:
        Recolour(qobject_cast<THoverImage*>(row->control), PixelTest::Is, clRed, clBlack);
        break;
    case HoverRow::Look::Link:
        if (auto* label = qobject_cast<TLabel*>(row->control))
            label->SetFontColor(look::TextGrey);
        break;
    }
    // This comes after the row's own look is undone, so a Link row with the flag also resets every
    // Red button.
    if (row->leaveRestoresAll)
        RestoreAll();
}

void HoverTable::RestoreAll() const {
    for (const HoverRow& row : m_rows)
        if (row.look == HoverRow::Look::Red)
            RestorePicture(qobject_cast<THoverImage*>(row.control), row.list, row.index);
}
