#pragma once

#include <vector>

class QObject;
class QWidget;
class TImageList;
class TLabel;

// How one control of a window answers the pointer coming over it and leaving it.
struct HoverRow {
    enum class Look {
        Red,     // a picture button: its glyph turns red, and its normal picture comes back
                 // from `list`; the window's status line, if it has one, shows its hint
        Strokes, // a window glyph: its black strokes turn red, and red turns black again
        Link,    // a label: its text turns red, and grey again
    };
    QWidget* control = nullptr;
    Look look = Look::Red;
    const TImageList* list = nullptr; // where a Red button's normal picture is
    int index = 0;
    bool enterRestoresAll = false; // entering first gives every Red button its normal picture
    bool leaveRestoresAll = false; // leaving does that too, rather than restoring only itself
};

// A window's hover feedback as one table of its rows, which its enter and leave handlers read.
// A control's leave always comes before the next control's enter, and the status line relies
// on that order.
class HoverTable {
public:
    HoverTable() = default;
    HoverTable(std::vector<HoverRow> rows, TLabel* status = nullptr);

    // The row of the sender, if it has one; anything else is ignored.
    void Enter(QObject* sender) const;
    void Leave(QObject* sender) const;
    // Every Red button gets its normal picture back, in the table's order.
    void RestoreAll() const;

private:
    const HoverRow* rowOf(QObject* sender) const;

    std::vector<HoverRow> m_rows;
    TLabel* m_status = nullptr;
};
