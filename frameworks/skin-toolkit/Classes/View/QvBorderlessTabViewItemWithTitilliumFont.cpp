#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabViewItemWithTitilliumFont.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBorderlessTabViewItemWithTitilliumFont)

QFont QvBorderlessTabViewItemWithTitilliumFont::labelFont() const
{
    return QvFont::getDefaultTitilliumThinFont(13).value_or(QvFont::systemFontOfSize(13));
}

QColor QvBorderlessTabViewItemWithTitilliumFont::defaultSelectedColor() const
{
    return QvSkinColors::greenColor();
}

QColor QvBorderlessTabViewItemWithTitilliumFont::defaultNormalColor() const
{
    return QvSkinColors::whiteColor();
}
