#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>

namespace {

constexpr qreal kPanelRadius = 3.0;
constexpr qreal kOutlineWidth = 1.0;

void drawNothing(QPainter &, const QRectF &) {}

void drawPanelWithOutline(QPainter &painter, const QRectF &rect, const QColor &outline)
{
    // The outline lies inside the rectangle.
    const qreal half = kOutlineWidth / 2;
    const QRectF inner = rect.adjusted(half, half, -half, -half);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(outline, kOutlineWidth));
    painter.setBrush(QvSkinColors::panelFill());
    painter.drawRoundedRect(inner, kPanelRadius, kPanelRadius);
    painter.restore();
}

void drawPanel(QPainter &painter, const QRectF &rect)
{
    drawPanelWithOutline(painter, rect, QvSkinColors::panelOutline());
}

void drawPressedPanel(QPainter &painter, const QRectF &rect)
{
    drawPanelWithOutline(painter, rect, QvSkinColors::greenColor());
}

void drawDisabledOverlay(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, QvSkinColors::disabledText());
}

void drawPolyline(QPainter &painter, const QPolygonF &line)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QvSkinColors::panelOutline(), kOutlineWidth * 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
    painter.restore();
}

void drawChevron(QPainter &painter, const QRectF &rect)
{
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    drawPolyline(painter, QPolygonF({r.topLeft(), QPointF(r.center().x(), r.bottom()), r.topRight()}));
}

void drawRightChevron(QPainter &painter, const QRectF &rect)
{
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    drawPolyline(painter, QPolygonF({r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()}));
}

void drawTick(QPainter &painter, const QRectF &rect)
{
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    drawPolyline(painter, QPolygonF({QPointF(r.left(), r.center().y()), QPointF(r.left() + r.width() / 3, r.bottom()),
                                     r.topRight()}));
}

struct Fallback
{
    QvImageRole role;
    void (*draw)(QPainter &, const QRectF &);
};

constexpr std::array<Fallback, 7> kFallbacks {{
    {QvImageRole::Decoration, drawNothing},
    {QvImageRole::Panel, drawPanel},
    {QvImageRole::PressedPanel, drawPressedPanel},
    {QvImageRole::DisabledOverlay, drawDisabledOverlay},
    {QvImageRole::Chevron, drawChevron},
    {QvImageRole::RightChevron, drawRightChevron},
    {QvImageRole::Tick, drawTick},
}};

} // namespace

void QvFlatFallback::draw(QPainter &painter, QvImageRole role, const QRectF &rect)
{
    for (const Fallback &fallback : kFallbacks) {
        if (fallback.role == role) {
            fallback.draw(painter, rect);
            return;
        }
    }
}
