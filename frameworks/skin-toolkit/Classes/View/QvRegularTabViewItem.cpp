#include "frameworks/skin-toolkit/Classes/View/QvRegularTabViewItem.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvRegularTabViewItem)

QFont QvRegularTabViewItem::labelFont() const
{
    return QvFont::getDefaultTitilliumRegularFont(15).value_or(QvFont::systemFontOfSize(15));
}

QColor QvRegularTabViewItem::defaultSelectedColor() const
{
    return QvSkinColors::greenColor();
}

QColor QvRegularTabViewItem::defaultNormalColor() const
{
    return QvSkinColors::whiteColor();
}
