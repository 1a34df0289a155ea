#include "frameworks/skin-toolkit/Classes/View/QvThemedTabViewItem.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvThemedTabViewItem)

void QvThemedTabViewItem::hideText(bool hide)
{
    _shouldHideText = hide;
    setNeedsDisplay();
}

void QvThemedTabViewItem::setDisabled(bool disabled)
{
    _isDisabled = disabled;
    setNeedsDisplay();
}

QFont QvThemedTabViewItem::labelFont() const
{
    return QvFont::getDefaultMediumFont(10.5f).value_or(QvFont::systemFontOfSize(10.5));
}

QColor QvThemedTabViewItem::labelColor() const
{
    return _isDisabled ? QvSkinColors::calibratedWhite(0.2f, 0.7f) : QvSkinnedTabViewItem::labelColor();
}

QColor QvThemedTabViewItem::defaultSelectedColor() const
{
    return QvSkinColors::greenColor();
}

QColor QvThemedTabViewItem::defaultNormalColor() const
{
    return QvSkinColors::grayColor();
}
