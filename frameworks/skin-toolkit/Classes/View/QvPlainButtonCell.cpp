#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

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
