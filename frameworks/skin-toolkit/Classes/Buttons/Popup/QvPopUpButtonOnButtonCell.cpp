#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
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
    return QvPopUpSetUp::withRegularFont(QvPlainPopUpButtonCell::textAttributes(), textColor(), 12);
}

QRectF QvPopUpButtonOnButtonCell::titleRectForBounds(const QRectF &bounds) const
{
    return QvPopUpSetUp::insetTitleRect(QvPlainPopUpButtonCell::titleRectForBounds(bounds));
}

QPointF QvPopUpButtonOnButtonCell::menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const
{
    const QPointF point = QvPlainPopUpButtonCell::menuLocationForEvent(eventPosition, cellFrame, view);
    return QvPopUpSetUp::movedMenuLocation(point, pullsDown(), 0);
}
