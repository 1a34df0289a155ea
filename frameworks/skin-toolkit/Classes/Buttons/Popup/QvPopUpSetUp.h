#pragma once
// The set-up the skinned pop-up buttons share: their menus have no padding
// at the top and bottom edges, and they are made 2 points lower than asked.
// Main thread.

#include <QRectF>
#include <QVariantMap>

class QvPlainMenu;
class QWidget;

namespace QvPopUpSetUp {

void switchOffPadding(QvPlainMenu &menu);
[[nodiscard]] QRectF lowered(const QRectF &frame);
// After initWithCoder: the coded frame, 2 points lower.
void lowerCodedFrame(QWidget &button, const QVariantMap &values);

} // namespace QvPopUpSetUp
