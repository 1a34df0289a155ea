#include "frameworks/skin-toolkit/Classes/Segmented/QvSettingsSegmentedCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSettingsSegmentedCell)

namespace {

const QvSkinImage *settingsSegmentedCellStateImage(int segment, bool selected)
{
    static const QvSkinImage on = QvSkinImage::imageResource(QStringLiteral("barbutton_selected.png"), QvImageRole::SelectedSegment);
    static const QvSkinImage off = QvSkinImage::imageResource(QStringLiteral("barbutton.png"), QvImageRole::Segment);
    if (segment == 0 || segment == 1)
        return selected ? &on : &off;
    return nullptr;
}

QColor settingsSegmentedCellLabelColor(int segment, bool selected)
{
    (void)segment;
    return selected ? QvSkinColors::whiteColor() : QvSkinColors::grayColor();
}

} // namespace

const QvSegmentLook &QvSettingsSegmentedCell::look() const
{
    static const QvSegmentLook classLook = [] {
        QvSegmentLook look;
        look.image = settingsSegmentedCellStateImage;
        look.color = settingsSegmentedCellLabelColor;
    look.boxHeight = 45.0;
    look.stretchesImage = false;
    look.labelOffset = QPointF(0.0, 6.0);
    look.font = QvFont::getDefaultTitilliumRegularFont;
    look.fontSize = 15.0f;
    look.centred = true;
        return look;
    }();
    return classLook;
}
