#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverPainting.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr qreal kDarkPanelRadius = 2.0;
constexpr qreal kDarkening = 3.0;

} // namespace

namespace QvHoverPainting {

QRectF halfPointInset(const QRectF &frame)
{
    return QRectF(frame.x() + 0.5, frame.y() + 0.5, frame.width() - 1.0, frame.height() - 1.0);
}

QPainterPath roundedPath(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void strokePath(QPainter &painter, const QPainterPath &path, const QColor &color, qreal width)
{
    if (color.alpha() == 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(path, QPen(color, width));
    painter.restore();
}

void drawDarkPanel(QPainter &painter, const QRectF &frame, const std::optional<QColor> &background)
{
    QColor dark = QvSkinColors::blackColor();
    if (background) {
        dark = QColor::fromRgbF(background->redF() / kDarkening, background->greenF() / kDarkening,
                                background->blueF() / kDarkening, 1.0f);
    }
    const QPainterPath path = roundedPath(QRectF(frame.topLeft(), frame.size() + QSizeF(1.0, 1.0)), kDarkPanelRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(dark, 1.0));
    painter.setBrush(dark);
    painter.drawPath(path);
    painter.restore();
}

void fillWithGradient(QPainter &painter, const QPainterPath &path, const QGradientStops &stops, qreal degrees)
{
    const QRectF box = path.boundingRect();
    const qreal radians = degrees * std::numbers::pi / 180.0;
    const QPointF direction(std::cos(radians), std::sin(radians));
    // Half the extent of the box along the direction: the gradient starts
    // and ends at the box's extreme corners.
    const qreal half = (std::abs(direction.x()) * box.width() + std::abs(direction.y()) * box.height()) / 2;
    QLinearGradient gradient(box.center() - direction * half, box.center() + direction * half);
    gradient.setStops(stops);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, gradient);
    painter.restore();
}

} // namespace QvHoverPainting
