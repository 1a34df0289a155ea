#include "frameworks/skin-toolkit/Classes/Slider/QvSliderFallbacks.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {

constexpr qreal kSliderFallbacksPanelRadius = 3.0;
constexpr qreal kSliderFallbacksOutlineWidth = 1.0;

QRectF sliderFallbacksCentredSquare(const QRectF &rect, qreal inset)
{
    const qreal side = std::max(std::min(rect.width(), rect.height()) - 2 * inset, 0.0);
    return QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
}

} // namespace

namespace QvSliderFallbacks {

static constexpr qreal kKnobBand = 16.0; // the visible knob of a knob image with label room

static void drawKnobShape(QPainter &painter, const QRectF &rect, const QColor &outline, const QColor &fill, qreal alpha)
{
    if (rect.isEmpty())
        return;
    const qreal radius = std::min({kSliderFallbacksPanelRadius, rect.width() / 2, rect.height() / 2});
    const qreal half = kSliderFallbacksOutlineWidth / 2;
    painter.save();
    painter.setOpacity(painter.opacity() * alpha);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(outline, kSliderFallbacksOutlineWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), radius, radius);
    painter.restore();
}

void drawSliderBar(QPainter &painter, const QRectF &rect)
{
    drawKnobShape(painter, rect, QvSkinColors::panelOutline(), QvSkinColors::fieldFill(), 1.0);
}

void drawSliderKnob(QPainter &painter, const QRectF &rect)
{
    drawKnobShape(painter, rect, QvSkinColors::panelOutline(), QvSkinColors::lightText(), 1.0);
}

void drawPressedSliderKnob(QPainter &painter, const QRectF &rect)
{
    drawKnobShape(painter, rect, QvSkinColors::greenColor(), QvSkinColors::lightText(), 1.0);
}

void drawTickMark(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, QvSkinColors::panelOutline());
}

static QRectF bottomBand(const QRectF &rect)
{
    const qreal band = std::min(rect.height(), kKnobBand);
    return QRectF(rect.x(), rect.bottom() - band, rect.width(), band);
}

static QRectF topBand(const QRectF &rect)
{
    return QRectF(rect.x(), rect.y(), rect.width(), std::min(rect.height(), kKnobBand));
}

void drawRaisedKnob(QPainter &painter, const QRectF &rect)
{
    drawKnobShape(painter, bottomBand(rect), QvSkinColors::panelOutline(), QvSkinColors::lightText(), 1.0);
}

void drawActiveRaisedKnob(QPainter &painter, const QRectF &rect)
{
    drawKnobShape(painter, bottomBand(rect), QvSkinColors::panelOutline(), QvSkinColors::greenColor(), 1.0);
}

void drawFaintRaisedKnob(QPainter &painter, const QRectF &rect)
{
    drawKnobShape(painter, bottomBand(rect), QvSkinColors::panelOutline(), QvSkinColors::lightText(), 1.0 / 3);
}

void drawHangingKnob(QPainter &painter, const QRectF &rect)
{
    drawKnobShape(painter, topBand(rect), QvSkinColors::panelOutline(), QvSkinColors::lightText(), 1.0);
}

void drawActiveHangingKnob(QPainter &painter, const QRectF &rect)
{
    drawKnobShape(painter, topBand(rect), QvSkinColors::panelOutline(), QvSkinColors::greenColor(), 1.0);
}

void drawFaintHangingKnob(QPainter &painter, const QRectF &rect)
{
    drawKnobShape(painter, topBand(rect), QvSkinColors::panelOutline(), QvSkinColors::lightText(), 1.0 / 3);
}

void drawSliderDial(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QvSkinColors::panelOutline(), kSliderFallbacksOutlineWidth * 2));
    painter.setBrush(QvSkinColors::panelFill());
    painter.drawEllipse(sliderFallbacksCentredSquare(rect, kSliderFallbacksOutlineWidth));
    painter.restore();
}

void drawSliderArrow(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QvSkinColors::whiteColor());
    painter.drawPolygon(QPolygonF({rect.topLeft(), QPointF(rect.right(), rect.center().y()), rect.bottomLeft()}));
    painter.restore();
}

} // namespace QvSliderFallbacks
