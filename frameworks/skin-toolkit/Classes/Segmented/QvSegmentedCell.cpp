#include "frameworks/skin-toolkit/Classes/Segmented/QvSegmentedCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSegmentedCell)

namespace {

const QvSkinImage *segmentedCellStateImage(int segment, bool selected)
{
    static const QvSkinImage on = QvSkinImage::imageResource(QStringLiteral("switchON.png"), QvImageRole::SelectedSegment);
    static const QvSkinImage off = QvSkinImage::imageResource(QStringLiteral("switchOff.png"), QvImageRole::SelectedSegment);
    static const QvSkinImage unselected = QvSkinImage::imageResource(QStringLiteral("segmentOFF.png"), QvImageRole::Segment);
    if (segment == 0)
        return selected ? &on : &unselected;
    if (segment == 1)
        return selected ? &off : &unselected;
    return nullptr;
}

QColor segmentedCellLabelColor(int segment, bool selected)
{
    return selected && segment != 1 ? QvSkinColors::greenColor() : QvSkinColors::grayColor();
}

} // namespace

const QvSegmentLook &QvSegmentedCell::look() const
{
    static const QvSegmentLook classLook = [] {
        QvSegmentLook look;
        look.image = segmentedCellStateImage;
        look.color = segmentedCellLabelColor;
    look.stretchesImage = true;
    look.labelOffset = QPointF(27.0, -1.0);
    look.font = QvFont::getDefaultRegularFont;
    look.fontSize = 10.0f;
        return look;
    }();
    return classLook;
}
