#include "frameworks/skin-toolkit/Classes/Segmented/QvPrismelSegmentedCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPrismelSegmentedCell)

namespace {

const QvSkinImage *prismelSegmentedCellStateImage(int segment, bool selected)
{
    static const QvSkinImage off = QvSkinImage::imageResource(QStringLiteral("switchBtnOFF_x1.png"), QvImageRole::SelectedSegment);
    // Its label is black: where the image is missing, a light (green) panel keeps it readable.
    static const QvSkinImage on = QvSkinImage::imageResource(QStringLiteral("switchBtnON_x1.png"), QvImageRole::HighlightedInfoBox);
    static const QvSkinImage unselected = QvSkinImage::imageResource(QStringLiteral("segmentOFF.png"), QvImageRole::Segment);
    if (segment == 0)
        return selected ? &off : &unselected;
    if (segment == 1)
        return selected ? &on : &unselected;
    return nullptr;
}

QColor prismelSegmentedCellLabelColor(int segment, bool selected)
{
    if (!selected)
        return QvSkinColors::grayColor();
    return segment == 0 ? QvSkinColors::whiteColor() : QvSkinColors::blackColor();
}

} // namespace

const QvSegmentLook &QvPrismelSegmentedCell::look() const
{
    static const QvSegmentLook classLook = [] {
        QvSegmentLook look;
        look.image = prismelSegmentedCellStateImage;
        look.color = prismelSegmentedCellLabelColor;
    look.boxHeight = 25.0;
    look.stretchesImage = true;
    look.labelOffset = QPointF(27.0, 3.0);
    look.font = QvFont::getDefaultRegularFont;
    look.fontSize = 13.0f;
        return look;
    }();
    return classLook;
}
