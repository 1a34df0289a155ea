#pragma once
// The drawing of a large menu row, shared by the large and the statistics
// pop-ups with a colour and size set each: a black row (bright green
// between two black bands while highlighted), the label, the submenu arrow,
// the check mark of an item whose state is on or mixed, and light lines
// down both sides and across the top of the first and the bottom of the
// last row. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItemView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

class QPainter;
class QvPlainMenuItem;

namespace QvLargeRowPainter {

// The label as a row of that look creates it.
[[nodiscard]] QvPopupMenuItemLabel label(const QvPopUpFlavourLook::QvLargeRowLook &look, const QString &title);

// Paints the row in bounds (the view's whole rectangle), setting the
// label's colours as it goes.
void paint(QPainter &painter, const QvPopUpFlavourLook::QvLargeRowLook &look, QvPopupMenuItemLabel &label,
           const QvPlainMenuItem *item, const QRectF &bounds, const QvSkinImage &arrow, const QvSkinImage &checkmark);

} // namespace QvLargeRowPainter
