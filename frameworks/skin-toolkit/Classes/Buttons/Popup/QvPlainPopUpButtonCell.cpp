#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenu.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>
#include <QWidgetAction>

QV_SKIN_TOOLKIT_CLASS(QvPlainPopUpButtonCell)

namespace {
constexpr qreal kChevronWidth = 9;
constexpr qreal kChevronHeight = 5;
constexpr qreal kChevronRightInset = 18;
} // namespace

QvPlainPopUpButtonCell::QvPlainPopUpButtonCell() = default;
QvPlainPopUpButtonCell::~QvPlainPopUpButtonCell() = default;

QvPlainMenu *QvPlainPopUpButtonCell::menu() const
{
    return _menu;
}

void QvPlainPopUpButtonCell::setMenu(QvPlainMenu *menu)
{
    _menu = menu;
    if (menu)
        menu->setOwningPopUp(this);
}

void QvPlainPopUpButtonCell::selectItemAtIndex(int index)
{
    _selectedIndex = _menu && _menu->itemAtIndex(index) ? index : -1;
}

int QvPlainPopUpButtonCell::indexOfSelectedItem() const
{
    return selectedItem() ? _selectedIndex : -1;
}

QvPlainMenuItem *QvPlainPopUpButtonCell::selectedItem() const
{
    return _menu ? _menu->itemAtIndex(_selectedIndex) : nullptr;
}

QString QvPlainPopUpButtonCell::titleOfSelectedItem() const
{
    const QvPlainMenuItem *item = selectedItem();
    return item ? item->title() : QString();
}

void QvPlainPopUpButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    drawBorderAndBackgroundWithFrame(painter, frame, view);
}

void QvPlainPopUpButtonCell::drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvFlatFallback::draw(painter, QvImageRole::Panel, frame);
    drawTitle(painter, _usesItemFromMenu ? titleOfSelectedItem() : title(), titleRectForBounds(frame), view);
    drawArrowInFrame(painter, frame);
}

void QvPlainPopUpButtonCell::drawArrowInFrame(QPainter &painter, const QRectF &frame)
{
    const QRectF arrow(frame.right() - kChevronRightInset, frame.center().y() - kChevronHeight / 2, kChevronWidth,
                       kChevronHeight);
    QvFlatFallback::draw(painter, QvImageRole::Chevron, arrow);
}

QColor QvPlainPopUpButtonCell::textColor() const
{
    return isEnabled() ? QvSkinColors::grayColor() : QvSkinColors::lightGrayColor();
}

QPointF QvPlainPopUpButtonCell::menuLocationForEvent(QPointF, const QRectF &cellFrame, QWidget *) const
{
    if (_pullsDown || !_menu)
        return cellFrame.bottomLeft();
    const QvPlainMenuItem *item = selectedItem();
    const qreal rowTop = item ? _menu->actionGeometry(item->widgetAction()).top() : 0;
    return {cellFrame.left(), cellFrame.top() - rowTop};
}
