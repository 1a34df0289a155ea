#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDisabledLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvPopUpButtonCell)

namespace {

struct PopUpButtonCellLook
{
    QvSkinImage arrow = QvSkinImage::imageResource(QStringLiteral("qvdrowdownarrow.png"), QvImageRole::Chevron);
    QvSkinImage background = QvSkinImage::imageNamed(QStringLiteral("popup_longbox"), QvImageRole::Panel);
    QvTextAttributes enabledTitle = QvPopUpSetUp::faceTitle(QvPopUpSetUp::QvFaceWeight::Light, 11, QvSkinColors::srgb(150, 150, 150), Qt::AlignLeft);
    QvTextAttributes disabledTitle = QvPopUpSetUp::faceTitle(QvPopUpSetUp::QvFaceWeight::Light, 11, QvSkinColors::grayColor(), Qt::AlignLeft);
};

const PopUpButtonCellLook &popUpButtonCellLook()
{
    static const PopUpButtonCellLook shared;
    return shared;
}

} // namespace

QvPopUpButtonCell::QvPopUpButtonCell() = default;

void QvPopUpButtonCell::initWithCoder(const QVariantMap &values)
{
    QvPlainPopUpButtonCell::initWithCoder(values);
    setUsesItemFromMenu(false);
    _drawTempTitle = false;
}

void QvPopUpButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvPlainPopUpButtonCell::drawWithFrame(painter, frame, view);
    if (!isEnabled())
        QvDisabledLook::drawOverlay(painter, frame, QvPopUpLook::disabledOverlayInset, QvPopUpLook::disabledOverlay());
}

void QvPopUpButtonCell::drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    popUpButtonCellLook().background.drawInRect(painter, frame);
    drawTitle(painter, _popupButtonTitle, frame, view);
    drawArrowInFrame(painter, frame);
}

QRectF QvPopUpButtonCell::drawTitle(QPainter &painter, const QString &, const QRectF &frame, QWidget *)
{
    if (_drawTempTitle)
        _drawTempTitle = false;
    else if (selectedItem())
        _popupButtonTitle = titleOfSelectedItem();
    const QRectF rect = frame.adjusted(QvPopUpLook::titleInset, 0, -QvPopUpLook::titleInset, 0);
    QvPopUpDrawing::drawTextFromTop(painter, _popupButtonTitle, rect, isEnabled() ? popUpButtonCellLook().enabledTitle : popUpButtonCellLook().disabledTitle);
    return rect;
}

void QvPopUpButtonCell::drawArrowInFrame(QPainter &painter, const QRectF &frame)
{
    const QvSkinImage &arrow = popUpButtonCellLook().arrow;
    const qreal ax = frame.x() + frame.width() - QvPopUpLook::arrowRightInset;
    const QSizeF missing = QvPopUpLook::arrowMissingSize;
    if (pullsDown()) {
        QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, -4, false, missing);
        return;
    }
    QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, -7, false, missing);
    QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, -8, true, missing);
}

void QvPopUpButtonCell::selectItemAtIndex(int index)
{
    QvPlainPopUpButtonCell::selectItemAtIndex(index);
    setNeedsDisplay();
}

void QvPopUpButtonCell::dismissPopUp()
{
    if (const auto *item = dynamic_cast<const QvPopupMenuItem *>(selectedItem()))
        _popupButtonTitle = item->title();
    QvPlainPopUpButtonCell::dismissPopUp();
}

QvTextAttributes QvPopUpButtonCell::textAttributes() const
{
    return QvPopUpSetUp::withRegularFont(QvPlainPopUpButtonCell::textAttributes(), textColor(), 11);
}

QRectF QvPopUpButtonCell::titleRectForBounds(const QRectF &bounds) const
{
    return QvPopUpSetUp::insetTitleRect(QvPlainPopUpButtonCell::titleRectForBounds(bounds));
}

QPointF QvPopUpButtonCell::menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const
{
    const QPointF point = QvPlainPopUpButtonCell::menuLocationForEvent(eventPosition, cellFrame, view);
    return QvPopUpSetUp::movedMenuLocation(point, pullsDown(), -2);
}
