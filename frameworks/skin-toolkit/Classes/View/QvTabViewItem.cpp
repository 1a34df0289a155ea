#include "frameworks/skin-toolkit/Classes/View/QvTabViewItem.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTabViewItem)

QFont QvTabViewItem::labelFont() const
{
    return QvFont::getDefaultMediumFont(22).value_or(QvFont::systemFontOfSize(22));
}

QColor QvTabViewItem::defaultSelectedColor() const
{
    return QvSkinColors::whiteColor();
}

QColor QvTabViewItem::defaultNormalColor() const
{
    return QvSkinColors::grayColor();
}
