#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenu.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"

#include <QWidget>

namespace QvPopUpSetUp {

void switchOffPadding(QvPlainMenu &menu)
{
    menu.setHasPadding(false, QvMenuEdge::top);
    menu.setHasPadding(false, QvMenuEdge::bottom);
}

QRectF lowered(const QRectF &frame)
{
    return frame.adjusted(0, 0, 0, -QvPopUpLook::frameHeightLoss);
}

void lowerCodedFrame(QWidget &button, const QVariantMap &values)
{
    if (QvNibKey::nibValue(values, QvNibKey::frame))
        button.resize(button.width(), button.height() - QvPopUpLook::frameHeightLoss);
}

QvTextAttributes faceTitle(QvFaceWeight weight, float size, const QColor &colour, Qt::Alignment alignment)
{
    QvTextAttributes attributes;
    attributes.font = QvFont::systemFontOfSize(size);
    const auto face = weight == QvFaceWeight::Light ? QvFont::getDefaultLightFont(size) : QvFont::getDefaultRegularFont(size);
    if (face)
        attributes.font = *face;
    attributes.foreground = colour;
    attributes.alignment = alignment;
    attributes.truncatesTail = true;
    return attributes;
}

QvTextAttributes withRegularFont(QvTextAttributes attributes, const QColor &colour, float size)
{
    attributes.foreground = colour;
    if (auto font = QvFont::getDefaultRegularFont(size))
        attributes.font = *font;
    return attributes;
}

QRectF insetTitleRect(const QRectF &rect)
{
    return rect.adjusted(1, 0, -1, 0);
}

QPointF movedMenuLocation(QPointF point, bool pullsDown, qreal dy)
{
    return {point.x() - (pullsDown ? 4 : 0), point.y() + dy};
}

} // namespace QvPopUpSetUp
