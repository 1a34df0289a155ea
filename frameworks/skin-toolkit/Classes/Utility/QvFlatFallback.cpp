#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>
#include <QPainterPath>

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

void drawWindowPanel(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, QvSkinColors::panelFill());
}

void drawFieldBoxWithOutline(QPainter &painter, const QRectF &rect, const QColor &outline)
{
    const qreal half = kOutlineWidth / 2;
    painter.save();
    painter.fillRect(rect, QvSkinColors::fieldFill());
    painter.setPen(QPen(outline, kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(half, half, -half, -half));
    painter.restore();
}

void drawFieldBackground(QPainter &painter, const QRectF &rect)
{
    drawFieldBoxWithOutline(painter, rect, QvSkinColors::panelOutline());
}

void drawFieldError(QPainter &painter, const QRectF &rect)
{
    drawFieldBoxWithOutline(painter, rect, QvSkinColors::redColor());
}

void drawFocusRing(QPainter &painter, const QRectF &rect)
{
    const qreal half = kOutlineWidth / 2;
    painter.save();
    painter.setPen(QPen(QvSkinColors::whiteColor(), kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(half, half, -half, -half));
    painter.restore();
}

struct Fallback
{
    QvImageRole role;
    void (*draw)(QPainter &, const QRectF &);
};

constexpr std::array<Fallback, 9> kFallbacks {{
    {QvImageRole::Decoration, drawNothing},
    {QvImageRole::Panel, drawPanel},
    {QvImageRole::PressedPanel, drawPressedPanel},
    {QvImageRole::DisabledOverlay, drawDisabledOverlay},
    {QvImageRole::WindowShade, drawDisabledOverlay},
    {QvImageRole::WindowPanel, drawWindowPanel},
    {QvImageRole::FieldBackground, drawFieldBackground},
    {QvImageRole::FieldError, drawFieldError},
    {QvImageRole::FocusRing, drawFocusRing},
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
