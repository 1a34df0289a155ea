#pragma once
// What the skinned pop-up flavours share: their menus have no padding at
// the top and bottom edges, their buttons are made 2 points lower than
// asked, and their cells' title attributes, title rectangles and menu
// points differ from the platform's in the same ways.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"

#include <QPointF>
#include <QRectF>
#include <QVariantMap>

class QvPlainMenu;
class QWidget;

namespace QvPopUpSetUp {

void switchOffPadding(QvPlainMenu &menu);
[[nodiscard]] QRectF lowered(const QRectF &frame);
// After initWithCoder: the coded frame, 2 points lower.
void lowerCodedFrame(QWidget &button, const QVariantMap &values);

// A face title's attributes: the light (or regular) face at the size, tail
// truncation, the colour and the alignment.
enum class QvFaceWeight { Light, Regular };
[[nodiscard]] QvTextAttributes faceTitle(QvFaceWeight weight, float size, const QColor &colour, Qt::Alignment alignment);
// The platform's attributes with the cell's text colour and the regular face at the size.
[[nodiscard]] QvTextAttributes withRegularFont(QvTextAttributes attributes, const QColor &colour, float size);
// The platform's title rectangle, 1 point narrower on each side.
[[nodiscard]] QRectF insetTitleRect(const QRectF &rect);
// The platform's menu point, 4 points left for a pull-down and dy down.
[[nodiscard]] QPointF movedMenuLocation(QPointF point, bool pullsDown, qreal dy);

} // namespace QvPopUpSetUp
