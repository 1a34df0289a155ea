#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <algorithm>

QV_SKIN_TOOLKIT_CLASS(QvPlainButtonCell)

QvPlainButtonCell::QvPlainButtonCell()
{
    setAlignment(Qt::AlignHCenter);
}

void QvPlainButtonCell::initWithCoder(const QVariantMap &values)
{
    QvCell::initWithCoder(values);
    if (const auto style = QvNibKey::nibValue(values, QvNibKey::bezelStyle))
        setBezelStyle(style->toInt());
    if (const auto gradient = QvNibKey::nibValue(values, QvNibKey::gradientType))
        setGradientType(gradient->toInt());
}

void QvPlainButtonCell::setButtonType(ButtonType type)
{
    _buttonType = type;
    if (isToggle()) {
        setBordered(false);
        setAlignment(Qt::AlignLeft);
    }
}

void QvPlainButtonCell::performClickToggle()
{
    if (_buttonType == ButtonType::Switch)
        setState(state() == QvOffState ? QvOnState : QvOffState);
    else if (_buttonType == ButtonType::Radio)
        setState(QvOnState);
}

QRectF QvPlainButtonCell::imageRectForBounds(const QRectF &bounds) const
{
    if (!isToggle())
        return QvCell::imageRectForBounds(bounds);
    const qreal side = std::min(kToggleImageSide, bounds.height());
    return QRectF(bounds.x() + kToggleImageMargin, bounds.center().y() - side / 2, side, side);
}

QRectF QvPlainButtonCell::titleRectForBounds(const QRectF &bounds) const
{
    if (!isToggle())
        return QvCell::titleRectForBounds(bounds);
    const qreal left = kToggleImageMargin + kToggleImageSide + kToggleTitleGap;
    return bounds.adjusted(left, 0, 0, 0);
}

void QvPlainButtonCell::drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    if (!isToggle()) {
        QvCell::drawInteriorWithFrame(painter, frame, view);
        return;
    }
    // The state image is drawn whether or not the cell has an image set; the
    // class chooses it in drawImage.
    drawImage(painter, image(), imageRectForBounds(frame), view);
    if (!title().isEmpty())
        drawTitle(painter, title(), titleRectForBounds(frame), view);
}

void QvPlainButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    if (isBordered())
        drawBezelWithFrame(painter, frame, view);
    drawInteriorWithFrame(painter, drawingRectForBounds(frame), view);
}

void QvPlainButtonCell::drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *)
{
    QvFlatFallback::draw(painter, isHighlighted() ? QvImageRole::PressedPanel : QvImageRole::Panel, frame);
}
