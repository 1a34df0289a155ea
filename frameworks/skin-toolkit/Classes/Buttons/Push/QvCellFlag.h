#pragma once
// A button's flag that lives in its cell: read from a cell of the one class
// that holds it (false for any other cell), and set on such a cell with a
// redraw of the button (any other cell ignores it). Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvControl.h"

namespace QvCellFlag {

template<class Cell>
[[nodiscard]] bool get(const QvControl &control, bool (Cell::*getter)() const)
{
    const auto *cell = dynamic_cast<const Cell *>(control.cell());
    return cell && (cell->*getter)();
}

template<class Cell>
void set(QvControl &control, void (Cell::*setter)(bool), bool value)
{
    if (auto *cell = dynamic_cast<Cell *>(control.cell())) {
        (cell->*setter)(value);
        control.setNeedsDisplay();
    }
}

} // namespace QvCellFlag
