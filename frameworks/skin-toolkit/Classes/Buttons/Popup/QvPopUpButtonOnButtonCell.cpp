#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopUpButtonOnButtonCell)

QvPopUpButtonOnButtonCell::QvPopUpButtonOnButtonCell()
{
    setUsesItemFromMenu(false);
}

void QvPopUpButtonOnButtonCell::initWithCoder(const QVariantMap &values)
{
    QvPlainPopUpButtonCell::initWithCoder(values);
    setUsesItemFromMenu(false);
}

void QvPopUpButtonOnButtonCell::selectItemAtIndex(int index)
{
    QvPlainPopUpButtonCell::selectItemAtIndex(index);
    setNeedsDisplay();
}

void QvPopUpButtonOnButtonCell::dismissPopUp()
{
    if (const auto *item = dynamic_cast<const QvPopupMenuItem *>(selectedItem()))
        _popupButtonTitle = item->title();
    QvPlainPopUpButtonCell::dismissPopUp();
}

QvTextAttributes QvPopUpButtonOnButtonCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainPopUpButtonCell::textAttributes();
    attributes.foreground = textColor();
    if (auto font = QvFont::getDefaultRegularFont(12))
        attributes.font = *font;
    return attributes;
}

QRectF QvPopUpButtonOnButtonCell::titleRectForBounds(const QRectF &bounds) const
{
    return QvPlainPopUpButtonCell::titleRectForBounds(bounds).adjusted(1, 0, -1, 0);
}

QPointF QvPopUpButtonOnButtonCell::menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const
{
    const QPointF point = QvPlainPopUpButtonCell::menuLocationForEvent(eventPosition, cellFrame, view);
    return {point.x() - (pullsDown() ? 4 : 0), point.y()};
}
