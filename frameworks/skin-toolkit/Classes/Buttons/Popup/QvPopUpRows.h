#pragma once
// What the menu rows of the pop-up flavours share: where a row stands in
// its menu, the extended rectangle of the first and last rows, clearing,
// framing lines, the label drawn from its y-up frame, and the choice of an
// item (the action, then the menu rebuilt and the first item of the chosen
// title selected where the owner asks for it). Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItemView.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;
class QvPlainMenu;
class QvPlainMenuItem;
class QvPlainPopUpButtonCell;

namespace QvPopUpRows {

// The item's menu, the pop-up cell that owns it, the item's index (by
// identity) and the number of items; null, -1 and 0 outside a menu.
struct QvRowPlace
{
    QvPlainMenu *menu = nullptr;
    QvPlainPopUpButtonCell *owner = nullptr;
    int index = -1;
    int count = 0;

    [[nodiscard]] bool isFirst() const { return count > 0 && index == 0; }
    [[nodiscard]] bool isLast() const { return count > 0 && index == count - 1; }
};
[[nodiscard]] QvRowPlace placeOf(const QvPlainMenuItem *item);

// The row grown 4 points upward for the first row and 8 downward for the
// last (y-down).
[[nodiscard]] QRectF extendedRect(const QRectF &band, const QvRowPlace &place);
// Makes the rectangle transparent.
void clear(QPainter &painter, const QRectF &rect);
// One line in a state of its own, flat caps.
void strokeLine(QPainter &painter, const QColor &colour, QPointF from, QPointF to, qreal width);
// The label over the row whose band is given: its background where it
// draws one, then its text, clipped to the band.
void drawLabel(QPainter &painter, const QvPopupMenuItemLabel &label, const QRectF &band);

// Chooses the item: nothing for an item with a submenu, nor for a disabled
// one unless disabledChooses; otherwise the menu closes, the item's action
// runs and, where rebuilds(owner) answers true, the menu is refilled with
// the same items and the owner selects the first of the chosen title.
using QvRebuildRule = bool (*)(const QvPlainPopUpButtonCell *owner);
void choose(QvPlainMenuItem *item, bool disabledChooses, QvRebuildRule rebuilds);
[[nodiscard]] inline bool alwaysRebuilds(const QvPlainPopUpButtonCell *) { return true; }

} // namespace QvPopUpRows
