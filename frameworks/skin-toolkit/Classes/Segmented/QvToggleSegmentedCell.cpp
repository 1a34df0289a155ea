#include "frameworks/skin-toolkit/Classes/Segmented/QvToggleSegmentedCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvToggleSegmentedCell)

namespace {

const QvSkinImage *toggleSegmentedCellStateImage(int segment, bool selected)
{
    static const QvSkinImage on = QvSkinImage::imageResource(QStringLiteral("segmentON.png"), QvImageRole::SelectedSegment);
    static const QvSkinImage off = QvSkinImage::imageResource(QStringLiteral("segmentOFF.png"), QvImageRole::Segment);
    if (segment == 0 || segment == 1)
        return selected ? &on : &off;
    return nullptr;
}

QColor toggleSegmentedCellLabelColor(int segment, bool selected)
{
    (void)segment;
    return selected ? QvSkinColors::greenColor() : QvSkinColors::grayColor();
}

} // namespace

const QvSegmentLook &QvToggleSegmentedCell::look() const
{
    static const QvSegmentLook classLook = [] {
        QvSegmentLook look;
        look.image = toggleSegmentedCellStateImage;
        look.color = toggleSegmentedCellLabelColor;
    look.stretchesImage = false;
    look.font = QvFont::getDefaultRegularFont;
    look.fontSize = 10.0f;
    look.centred = true;
        return look;
    }();
    return classLook;
}
