#include "frameworks/skin-toolkit/Classes/Scroller/QvScroller.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

QV_SKIN_TOOLKIT_CLASS(QvScroller)

namespace {

constexpr float kKnobExtra = 10.0f;
constexpr double kWidthExtra = 4.0;
constexpr double kTrackInset = 10.0;
// A missing slot fill image counts as this wide, so the scroller stays usable.
constexpr double kFallbackSlotWidth = 11.0;
constexpr double kDefaultLength = 100.0;

struct ScrollerAssets
{
    QvSkinImage left = image("QvScrollerKnobLeft.png", QvImageRole::ScrollerKnob);
    QvSkinImage horizontalFill = image("QvScrollerKnobHorizontalFill.png", QvImageRole::ScrollerKnob);
    QvSkinImage right = image("QvScrollerKnobRight.png", QvImageRole::ScrollerKnob);
    QvSkinImage top = image("QvScrollerKnobTop.png", QvImageRole::ScrollerKnob);
    QvSkinImage verticalFill = image("QvScrollerKnobVerticalFill.png", QvImageRole::ScrollerKnob);
    QvSkinImage bottom = image("QvScrollerKnobBottom.png", QvImageRole::ScrollerKnob);
    QvSkinImage slotVerticalFill = image("QvScrollerKnobSlotVerticalFill.png", QvImageRole::Decoration);
    QvSkinImage verticalBackground = image("scroll_vertical_background.png", QvImageRole::Decoration);
    QvSkinImage horizontalBackground = image("scroll_horizontal_background.png", QvImageRole::Decoration);

    static QvSkinImage image(const char *name, QvImageRole role)
    {
        return QvSkinImage::imageResource(QString::fromLatin1(name), role);
    }
};

const ScrollerAssets &scrollerAssets()
{
    static const ScrollerAssets classAssets;
    return classAssets;
}

float heightOf(const QvSkinImage &image)
{
    return float(image.image().height());
}

float widthOf(const QvSkinImage &image)
{
    return float(image.image().width());
}

} // namespace

QvScroller::QvScroller(QWidget *parent)
    : QScrollBar(Qt::Horizontal, parent)
{
}

QvScroller::QvScroller(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(parent)
{
    const double width = scrollerWidth();
    initWithFrame(orientation == Qt::Vertical ? QRectF(0, 0, width, kDefaultLength) : QRectF(0, 0, kDefaultLength, width));
}

QvScroller::~QvScroller() = default;

void QvScroller::initWithFrame(const QRectF &frame)
{
    setGeometry(frame.toRect());
    fixDirection();
}

void QvScroller::initWithCoder(const QVariantMap &values)
{
    if (const auto frame = QvNibKey::nibValue(values, QvNibKey::frame))
        setGeometry(frame->toRectF().toRect());
    fixDirection();
}

void QvScroller::fixDirection()
{
    _isVertical = height() > 0 && double(width()) / double(height()) < 1.0;
    setOrientation(_isVertical ? Qt::Vertical : Qt::Horizontal);
}

double QvScroller::scrollerWidth()
{
    const QvSkinImage &slot = scrollerAssets().slotVerticalFill;
    return (slot.isNull() ? kFallbackSlotWidth : double(slot.image().width())) + kWidthExtra;
}

double QvScroller::scrollerWidthForControlSize(QvControlSize)
{
    return scrollerWidth();
}

float QvScroller::minimumKnobHeight()
{
    return heightOf(scrollerAssets().top) + heightOf(scrollerAssets().verticalFill) + heightOf(scrollerAssets().bottom) + kKnobExtra;
}

float QvScroller::minimumKnobWidth()
{
    return widthOf(scrollerAssets().left) + widthOf(scrollerAssets().horizontalFill) + widthOf(scrollerAssets().right) + kKnobExtra;
}

double QvScroller::knobProportion() const
{
    const double document = double(maximum()) - double(minimum()) + double(pageStep());
    return document > 0 ? double(pageStep()) / document : 1.0;
}

double QvScroller::floatValue() const
{
    const double range = double(maximum()) - double(minimum());
    return range > 0 ? (double(sliderPosition()) - double(minimum())) / range : 0.0;
}

QRectF QvScroller::rectForPart(QvScrollerPart part) const
{
    const QRectF bounds(rect());
    const QRectF slot(0, 0, bounds.width(), bounds.height());
    const float proportion = float(knobProportion());
    const float value = float(floatValue());
    QRectF knob;
    if (_isVertical) {
        const float length = std::max(minimumKnobHeight(), std::round(proportion * float(slot.height())));
        const float y = std::round(value * (float(slot.height()) - length)) + float(slot.y());
        knob = QRectF(0, y, slot.width(), length);
    } else {
        const float length = std::max(minimumKnobWidth(), std::round(proportion * float(slot.width())));
        const float x = std::round(value * (float(slot.width()) - length)) + float(slot.x());
        knob = QRectF(x, 0, length, slot.height());
    }
    switch (part) {
    case QvScrollerPart::NoPart:
        return bounds;
    case QvScrollerPart::KnobSlot:
        return slot;
    case QvScrollerPart::Knob:
        return knob;
    case QvScrollerPart::DecrementPage:
        return _isVertical ? QRectF(0, 0, knob.width(), knob.y()) : QRectF(0, 0, knob.x(), knob.height());
    case QvScrollerPart::IncrementPage:
        if (_isVertical)
            return QRectF(0, knob.y() + knob.height(), knob.width(), slot.height() - knob.height() - knob.y());
        return QRectF(knob.x() + knob.width(), 0, slot.width() - (knob.x() + knob.width()), knob.height());
    case QvScrollerPart::DecrementLine:
    case QvScrollerPart::IncrementLine:
        break;
    }
    return {};
}

QvScrollerPart QvScroller::testPart(QPointF point) const
{
    for (QvScrollerPart part : {QvScrollerPart::Knob, QvScrollerPart::DecrementPage, QvScrollerPart::IncrementPage}) {
        if (rectForPart(part).contains(point))
            return part;
    }
    return rect().contains(point.toPoint()) ? QvScrollerPart::KnobSlot : QvScrollerPart::NoPart;
}

void QvScroller::drawRect(QPainter &painter, const QRectF &)
{
    painter.fillRect(QRectF(rect()), QvSkinColors::blackColor());
    drawKnobSlotInRect(painter, rectForPart(QvScrollerPart::KnobSlot), false);
    if (maximum() > minimum() && isEnabled())
        drawKnob(painter);
}

void QvScroller::drawKnobSlotInRect(QPainter &painter, const QRectF &slot, bool)
{
    if (_isVertical)
        scrollerAssets().verticalBackground.drawInRect(painter, slot.adjusted(0, kTrackInset, 0, -kTrackInset));
    else
        scrollerAssets().horizontalBackground.drawInRect(painter, slot.adjusted(kTrackInset, 0, -kTrackInset, 0));
}

void QvScroller::drawKnob(QPainter &painter)
{
    const QRectF knob = rectForPart(QvScrollerPart::Knob);
    const ScrollerAssets &images = scrollerAssets();
    const QvSkinImage &start = _isVertical ? images.top : images.left;
    const QvSkinImage &fill = _isVertical ? images.verticalFill : images.horizontalFill;
    const QvSkinImage &end = _isVertical ? images.bottom : images.right;
    if (start.isNull() || fill.isNull() || end.isNull()) {
        // One flat knob where a part is missing.
        QvFlatFallback::draw(painter, QvImageRole::ScrollerKnob, knob);
        return;
    }
    if (_isVertical) {
        const double startLength = heightOf(start);
        const double endLength = heightOf(end);
        start.drawInRect(painter, QRectF(knob.x(), knob.y(), knob.width(), startLength));
        fill.drawInRect(painter, QRectF(knob.x(), knob.y() + startLength, knob.width(), knob.height() - startLength - endLength));
        end.drawInRect(painter, QRectF(knob.x(), knob.bottom() - endLength, knob.width(), endLength));
    } else {
        const double startLength = widthOf(start);
        const double endLength = widthOf(end);
        start.drawInRect(painter, QRectF(knob.x(), knob.y(), startLength, knob.height()));
        fill.drawInRect(painter, QRectF(knob.x() + startLength, knob.y(), knob.width() - startLength - endLength, knob.height()));
        end.drawInRect(painter, QRectF(knob.right() - endLength, knob.y(), endLength, knob.height()));
    }
}

void QvScroller::drawArrow(QPainter &, QvScrollerPart, bool) {}

void QvScroller::setNeedsDisplayInRect(const QRectF &)
{
    update();
}

QSize QvScroller::sizeHint() const
{
    const int width = int(std::ceil(scrollerWidth()));
    const int length = int(kDefaultLength);
    return _isVertical ? QSize(width, length) : QSize(length, width);
}

QSize QvScroller::minimumSizeHint() const
{
    const int width = int(std::ceil(scrollerWidth()));
    const int knob = int(std::ceil(_isVertical ? minimumKnobHeight() : minimumKnobWidth()));
    return _isVertical ? QSize(width, knob) : QSize(knob, width);
}

void QvScroller::paintEvent(QPaintEvent *event)
{
    // A partial request becomes a whole one, once this paint is over (an
    // update asked for while painting is dropped).
    if (!(QRegion(rect()) - event->region()).isEmpty())
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    QPainter painter(this);
    drawRect(painter, QRectF(event->rect()));
}

double QvScroller::along(QPointF point) const
{
    return _isVertical ? point.y() : point.x();
}

void QvScroller::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
        event->ignore();
        return;
    }
    event->accept();
    switch (testPart(event->position())) {
    case QvScrollerPart::Knob: {
        const QRectF knob = rectForPart(QvScrollerPart::Knob);
        _dragOffset = along(event->position()) - (_isVertical ? knob.y() : knob.x());
        setSliderDown(true);
        break;
    }
    case QvScrollerPart::DecrementPage:
        triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case QvScrollerPart::IncrementPage:
        triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    default:
        break;
    }
}

void QvScroller::mouseMoveEvent(QMouseEvent *event)
{
    if (_dragOffset < 0) {
        event->ignore();
        return;
    }
    event->accept();
    const QRectF slot = rectForPart(QvScrollerPart::KnobSlot);
    const QRectF knob = rectForPart(QvScrollerPart::Knob);
    const double travel = _isVertical ? slot.height() - knob.height() : slot.width() - knob.width();
    const double start = along(event->position()) - _dragOffset - (_isVertical ? slot.y() : slot.x());
    const double fraction = travel > 0 ? std::clamp(start / travel, 0.0, 1.0) : 0.0;
    setSliderPosition(minimum() + int(std::lround(fraction * (double(maximum()) - double(minimum())))));
}

void QvScroller::mouseReleaseEvent(QMouseEvent *event)
{
    if (_dragOffset < 0) {
        event->ignore();
        return;
    }
    event->accept();
    _dragOffset = -1.0;
    setSliderDown(false);
}
