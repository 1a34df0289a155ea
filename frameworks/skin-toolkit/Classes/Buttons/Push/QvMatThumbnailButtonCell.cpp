#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMatThumbnailButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMatThumbnailButtonCell)

namespace {

constexpr float kMatThumbnailButtonCellFontSize = 15.0f;

} // namespace

const QvActivePictureButtonCell::Pictures &QvMatThumbnailButtonCell::pictures() const
{
    static const Pictures classPictures =
        load("prod_thumbnail", "prod_thumbnailON", QvImageRole::Thumbnail, QvImageRole::HighlightedThumbnail);
    return classPictures;
}

QvTextAttributes QvMatThumbnailButtonCell::textAttributes() const
{
    QvTextAttributes attributes = QvActivePictureButtonCell::textAttributes();
    attributes.foreground = interiorColor();
    attributes.alignment = Qt::AlignHCenter;
    if (const auto font = QvFont::getDefaultTitilliumRegularFont(kMatThumbnailButtonCellFontSize))
        attributes.font = *font;
    return attributes;
}

QColor QvMatThumbnailButtonCell::interiorColor() const
{
    return isEnabled() ? QvSkinColors::whiteColor() : QvSkinColors::grayColor();
}
