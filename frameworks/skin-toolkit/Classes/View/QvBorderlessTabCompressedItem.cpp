#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabCompressedItem.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBorderlessTabCompressedItem)

QFont QvBorderlessTabCompressedItem::labelFont() const
{
    return QvFont::getDefaultMediumFont(13).value_or(QvFont::systemFontOfSize(13));
}

QColor QvBorderlessTabCompressedItem::defaultSelectedColor() const
{
    return QvSkinColors::whiteColor();
}

QColor QvBorderlessTabCompressedItem::defaultNormalColor() const
{
    return QvSkinColors::grayColor();
}

void QvBorderlessTabCompressedItem::hideText(bool hide)
{
    _shouldHideText = hide;
    setNeedsDisplay();
}
