#include "frameworks/skin-toolkit/Classes/Segmented/QvKeypadSegmentedCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvKeypadSegmentedCell)

namespace {

const QvSkinImage *keypadSegmentedCellStateImage(int segment, bool selected)
{
    static const QvSkinImage on = QvSkinImage::imageResource(QStringLiteral("tab_selected.png"), QvImageRole::SelectedTab);
    static const QvSkinImage off = QvSkinImage::imageResource(QStringLiteral("tab_normal.png"), QvImageRole::Tab);
    (void)segment;
    return selected ? &on : &off;
}

QColor keypadSegmentedCellLabelColor(int segment, bool selected)
{
    (void)segment;
    return selected ? QvSkinColors::greenColor() : QvSkinColors::grayColor();
}

} // namespace

const QvSegmentLook &QvKeypadSegmentedCell::look() const
{
    static const QvSegmentLook classLook = [] {
        QvSegmentLook look;
        look.image = keypadSegmentedCellStateImage;
        look.color = keypadSegmentedCellLabelColor;
    look.stretchesImage = true;
    look.font = QvFont::getDefaultRegularFont;
    look.fontSize = 11.0f;
    look.centred = true;
        return look;
    }();
    return classLook;
}
