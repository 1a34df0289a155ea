#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvLoginPopUpButtonCell)

namespace {

struct LoginPopUpButtonCellLook
{
    QvSkinImage arrow = QvSkinImage::imageResource(QStringLiteral("acct_drpdwn.png"), QvImageRole::Chevron);
    QvSkinImage highlightedArrow = arrow;
    QvTextAttributes enabledTitle = QvPopUpSetUp::faceTitle(QvPopUpSetUp::QvFaceWeight::Regular, 12, QvSkinColors::srgb(200, 200, 200), Qt::AlignRight);
    QvTextAttributes disabledTitle = QvPopUpSetUp::faceTitle(QvPopUpSetUp::QvFaceWeight::Regular, 12, QvSkinColors::grayColor(), Qt::AlignRight);
};

const LoginPopUpButtonCellLook &loginPopUpButtonCellLook()
{
    static const LoginPopUpButtonCellLook shared;
    return shared;
}

} // namespace

QvLoginPopUpButtonCell::QvLoginPopUpButtonCell() = default;

void QvLoginPopUpButtonCell::initWithCoder(const QVariantMap &values)
{
    QvPlainPopUpButtonCell::initWithCoder(values);
    setUsesItemFromMenu(false);
    _userIsLogin = false;
}

void QvLoginPopUpButtonCell::drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    drawTitle(painter, _popupButtonTitle, frame, view);
    drawArrowInFrame(painter, frame);
}

QRectF QvLoginPopUpButtonCell::drawTitle(QPainter &painter, const QString &, const QRectF &frame, QWidget *)
{
    using namespace QvPopUpLook;
    const QRectF rect = frame.adjusted(accountTitleInsetX, accountTitleInsetY, -accountTitleInsetX, -accountTitleInsetY);
    QvPopUpDrawing::drawTextFromTop(painter, _popupButtonTitle, rect, isEnabled() ? loginPopUpButtonCellLook().enabledTitle : loginPopUpButtonCellLook().disabledTitle);
    return rect;
}

void QvLoginPopUpButtonCell::drawArrowInFrame(QPainter &painter, const QRectF &frame)
{
    if (!pullsDown())
        return;
    const QvSkinImage &arrow = isHighlighted() ? loginPopUpButtonCellLook().highlightedArrow : loginPopUpButtonCellLook().arrow;
    const qreal h = frame.height();
    const qreal m = QvPopUpDrawing::middleOf(h);
    const qreal ih = QvPopUpDrawing::sizeOf(arrow, QvPopUpLook::accountArrowMissingSize).height();
    // Drawn at (x + w - 18, m - 2) under one flip: upright, its top at h - py - ih.
    QvPopUpDrawing::drawImage(painter, arrow,
                              QPointF(frame.x() + frame.width() - QvPopUpLook::arrowRightInset, frame.y() + h - (m - 2) - ih),
                              QvPopUpLook::accountArrowMissingSize, false);
}

void QvLoginPopUpButtonCell::selectItemAtIndex(int index)
{
    QvPlainPopUpButtonCell::selectItemAtIndex(index);
    setNeedsDisplay();
}

QvTextAttributes QvLoginPopUpButtonCell::textAttributes() const
{
    return QvPopUpSetUp::withRegularFont(QvPlainPopUpButtonCell::textAttributes(), textColor(), 12);
}

QRectF QvLoginPopUpButtonCell::titleRectForBounds(const QRectF &bounds) const
{
    return QvPopUpSetUp::insetTitleRect(QvPlainPopUpButtonCell::titleRectForBounds(bounds));
}

QPointF QvLoginPopUpButtonCell::menuLocationForEvent(QPointF eventPosition, const QRectF &cellFrame, QWidget *view) const
{
    const QPointF point = QvPlainPopUpButtonCell::menuLocationForEvent(eventPosition, cellFrame, view);
    return QvPopUpSetUp::movedMenuLocation(point, pullsDown(), 0);
}
