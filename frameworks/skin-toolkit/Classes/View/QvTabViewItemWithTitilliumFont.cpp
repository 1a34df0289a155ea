#include "frameworks/skin-toolkit/Classes/View/QvTabViewItemWithTitilliumFont.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTabViewItemWithTitilliumFont)

QFont QvTabViewItemWithTitilliumFont::labelFont() const
{
    return QvFont::getDefaultTitilliumRegularFont(22).value_or(QvFont::systemFontOfSize(22));
}

QColor QvTabViewItemWithTitilliumFont::defaultSelectedColor() const
{
    return QvSkinColors::greenColor();
}

QColor QvTabViewItemWithTitilliumFont::defaultNormalColor() const
{
    return QvSkinColors::whiteColor();
}
