#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabViewItem.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBorderlessTabViewItem)

QFont QvBorderlessTabViewItem::labelFont() const
{
    return QvFont::getDefaultMediumFont(13).value_or(QvFont::systemFontOfSize(13));
}

QColor QvBorderlessTabViewItem::defaultSelectedColor() const
{
    return QvSkinColors::whiteColor();
}

QColor QvBorderlessTabViewItem::defaultNormalColor() const
{
    return QvSkinColors::grayColor();
}

void QvBorderlessTabViewItem::hideText(bool hide)
{
    _shouldHideText = hide;
    setNeedsDisplay();
}
