#pragma once
// What the skinned fields do to their cells: each acts only when its cell is
// of the class it expects (or a subclass) and otherwise leaves it alone.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

namespace QvTextFieldCellOperations {

template<class Cell>
[[nodiscard]] Cell *expectedCell(const QvControl &field)
{
    return dynamic_cast<Cell *>(field.cell());
}

// The cell's error state takes the value; the field redraws.
template<class Cell>
void setToErrorBackground(QvControl &field, bool error)
{
    if (Cell *cell = expectedCell<Cell>(field)) {
        cell->setIsError(error);
        field.setNeedsDisplay();
    }
}

template<class Cell>
void setBackgroundFillColor(QvControl &field, const QColor &color)
{
    if (Cell *cell = expectedCell<Cell>(field)) {
        cell->setBackgroundFillColor(color);
        field.setNeedsDisplay();
    }
}

// After becoming first responder: the focus look shows at once.
template<class Cell>
void showFocusLook(QvControl &field)
{
    if (expectedCell<Cell>(field))
        field.setNeedsDisplay();
}

// The set-up of the editable fields: white text, and from a nib focus ring
// none and the given frame height (0 keeps the frame).
inline void setUpEditableField(QvPlainTextField &field, double nibHeight = 0)
{
    field.setTextColor(QvSkinColors::whiteColor());
    if (nibHeight > 0) {
        field.setFocusRingType(QvFocusRingType::None);
        field.setFrameHeight(nibHeight);
    }
}

} // namespace QvTextFieldCellOperations
