#include "frameworks/skin-toolkit/Classes/Slider/QvCircularSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderImage.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QLineF>
#include <QPainter>

#include <cmath>
#include <numbers>

QV_SKIN_TOOLKIT_CLASS(QvCircularSliderCell)

namespace {

constexpr qreal kDialTop = 45;
constexpr qreal kDialShrink = 50;
constexpr qreal kPointerWidth = 3.0;

const QvSliderImage &dialImage()
{
    static const QvSliderImage image =
        QvSliderImage::named(QStringLiteral("circle_x1"), QvImageRole::SliderDial, QSizeF(100, 100));
    return image;
}

// Used for its width only.
const QvSliderImage &knobImage()
{
    static const QvSliderImage image =
        QvSliderImage::resource(QStringLiteral("circular_slider_knob.png"), QvImageRole::SliderKnob, QSizeF(14, 14));
    return image;
}

} // namespace

QvCircularSliderCell::QvCircularSliderCell()
{
    setSliderType(QvSliderType::Circular);
}

void QvCircularSliderCell::initWithCoder(const QVariantMap &values)
{
    QvReportingSliderCell::initWithCoder(values);
    setSliderType(QvSliderType::Circular);
}

QRectF QvCircularSliderCell::dialRectForFrame(const QRectF &frame) const
{
    return drawingRectForBounds(
        QRectF(frame.x(), frame.y() + kDialTop, frame.width(), frame.height() - kDialShrink));
}

QLineF QvCircularSliderCell::pointerLine(const QRectF &r) const
{
    const QPointF o(r.x() + r.width() * 0.5, r.y() + r.height() * 0.5);
    const int k = int(knobImage().width() - 2);
    const int half = k / 2;
    const float span = float(maxValue() - minValue());
    // With no range the pointer stays at the minimum (straight up).
    const float t = span > 0 ? (float(doubleValue()) - float(minValue())) / span : 0.0f;
    const float a = t * 2 * std::numbers::pi_v<float> - std::numbers::pi_v<float> / 2;
    const float radius = float(r.height() * 0.5) - float(k);
    return QLineF(QPointF(std::cos(a) * radius + o.x() - half, std::sin(a) * radius + o.y() - half), o);
}

void QvCircularSliderCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    setCellFrame(frame);
    drawInteriorWithFrame(painter, frame, view);
}

void QvCircularSliderCell::drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *)
{
    const QRectF r = dialRectForFrame(frame);
    setTrackRect(r);
    dialImage().drawInRect(painter, r);
    if (!isEnabled())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QvSkinColors::grayColor(), kPointerWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(pointerLine(r));
    painter.restore();
}

bool QvCircularSliderCell::startTrackingAt(QPointF point, QWidget *view)
{
    if (trackRect().isEmpty())
        setTrackRect(dialRectForFrame(cellFrame()));
    return QvReportingSliderCell::startTrackingAt(point, view);
}
