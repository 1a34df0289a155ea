#include "frameworks/skin-toolkit/Classes/View/QvCalibrationControl.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButton.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvHexColor.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

QV_SKIN_TOOLKIT_CLASS(QvCalibrationControl)

namespace {

// The hot-spot key of each channel index.
constexpr std::array kRegionKeys {"FR_InnerColor", "SR_InnerColor", "RR_InnerColor", "RL_InnerColor",
                                  "SL_InnerColor", "FL_InnerColor", "C_InnerColor"};
constexpr auto kValueKey = "value";
constexpr auto kUnidentified = "UnIdentifiedColor";
constexpr int kColorTolerance = 10;
// Channels up to this index turn up with the up arrow; the others turn down.
constexpr int kLastRightChannel = 2;
constexpr float kCurrentDivisor = 1.18f;
constexpr float kIdleDivisor = 1.22f;
constexpr qreal kTickWidth = 2.0;
constexpr float kSameAngle = 1.1920929e-7f;

float hundredths(float value)
{
    return static_cast<float>(std::round(static_cast<double>(value) * 100.0) / 100.0);
}

// Centres the radius rectangle on the position rectangle and the angle
// rectangle on the circle at the angle; gives the circle's centre and radius.
struct Circle
{
    QPointF centre;
    float radius = 0.0f;
};

Circle place(const QRectF &position, QRectF &radiusRect, QRectF &angleRect, double angle)
{
    radiusRect.moveTopLeft(QPointF(position.x() - (radiusRect.width() - position.width()) / 2,
                                   position.y() - (radiusRect.height() - position.height()) / 2));
    const float r = static_cast<float>(radiusRect.width() / 2);
    const QPointF m(static_cast<float>(radiusRect.x() + r), static_cast<float>(radiusRect.y() + r));
    const QPointF onCircle = m + QPointF(r * std::cos(angle), r * std::sin(angle));
    angleRect.moveTopLeft(onCircle - QPointF(angleRect.width() / 2, angleRect.height() / 2));
    return {m, r};
}

void calibrationControlDrawTick(QPainter &painter, const QRectF &radiusRect, const QRectF &angleRect, double angle, float divisor,
              const QColor &color)
{
    const float r = static_cast<float>(radiusRect.width() / 2);
    const QPointF m(radiusRect.x() + r, radiusRect.y() + r);
    const QPointF start = m + QPointF((r / divisor) * std::cos(angle), (r / divisor) * std::sin(angle));
    painter.setPen(QPen(color, kTickWidth));
    painter.drawLine(start, angleRect.center());
}

} // namespace

QvCalibrationControl::QvCalibrationControl(QWidget *parent)
    : QvView(parent)
{
    updateTrackingAreas();
}

QvCalibrationControl::~QvCalibrationControl() = default;

void QvCalibrationControl::awakeFromNib()
{
    QvView::awakeFromNib();
    _mCurrentChannelCalibrated = -1;
    _turned = true;
    mDefaultChannelArrayList.clear();
    _mouseAngle = 0.0;
    _hotSpotHexStr = QStringLiteral("#000000");
    setNeedsDisplay();
}

QTransform QvCalibrationControl::controlToView() const
{
    const qreal w = width(), h = height();
    if (!_turned)
        return QTransform(1, 0, 0, -1, 0, h); // y up
    // Turned about the centre: the control's x axis points up, its y axis left.
    return QTransform(0, -1, -1, 0, w / 2 + h / 2, h / 2 + w / 2);
}

QPointF QvCalibrationControl::controlPoint(QPointF viewPoint) const
{
    return controlToView().inverted().map(viewPoint);
}

QString QvCalibrationControl::colorHexAt(QPointF point) const
{
    if (_hotSpotImage.isNull())
        return {};
    // Image coordinates run up from the bottom row, like the control's.
    const QPoint pixel(static_cast<int>(std::floor(point.x())),
                       _hotSpotImage.height() - 1 - static_cast<int>(std::floor(point.y())));
    return hexColorOfPixel(_hotSpotImage, pixel);
}

void QvCalibrationControl::setChannelList(const QList<Channel> &channels, double positionSize, double radiusSize,
                                          double angleSize, double startingAngle, const QList<double> &defaultChannels)
{
    aPositionRectSize = static_cast<float>(positionSize);
    aRadiusRectSize = static_cast<float>(radiusSize);
    anAngleRectSize = static_cast<float>(angleSize);
    aStartingAngle = static_cast<float>(startingAngle);
    _mChannelList = channels;
    mDefaultChannelArrayList = defaultChannels;
    const QPointF centre(width() / 2.0, height() / 2.0);
    mPositionControlRect = QRectF(centre.x() - aPositionRectSize / 2, centre.y() - aPositionRectSize / 2,
                                   aPositionRectSize, aPositionRectSize);
    mRadiusControlRect = QRectF(0, 0, aRadiusRectSize, aRadiusRectSize);
    mAngleControlRect = QRectF(0, 0, anAngleRectSize, anAngleRectSize);
    setNeedsDisplay();
}

void QvCalibrationControl::setChannelList(const QList<Channel> &channels)
{
    _mChannelList = channels;
    setNeedsDisplay();
}

void QvCalibrationControl::setHotSpotImage(const QImage &image)
{
    _hotSpotImage = image.copy();
    setNeedsDisplay();
}

void QvCalibrationControl::setHotSpotDict(const QVariantMap &dict)
{
    _hotSpotDict = dict;
}

void QvCalibrationControl::setDrawState(bool draw, int index)
{
    if (index < 0 || index >= _mChannelList.size())
        return;
    _mChannelList[index]->mShouldDrawTick = draw;
    setNeedsDisplay();
}

void QvCalibrationControl::setCalibrated(bool calibrated, int index)
{
    if (index < 0 || index >= _mChannelList.size())
        return;
    _mChannelList[index]->mCalibrated = calibrated;
    setNeedsDisplay();
}

QvChannelCalibration *QvCalibrationControl::currentChannel() const
{
    const int index = _mCurrentChannelCalibrated;
    return index >= 0 && index < _mChannelList.size() ? _mChannelList[index].get() : nullptr;
}

double QvCalibrationControl::degreesToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

bool QvCalibrationControl::shouldHandleMouse() const
{
    if (_hotSpotHexStr.isEmpty() || _hotSpotDict.isEmpty() || !currentChannel())
        return false;
    const auto mouse = parseHexColor(_hotSpotHexStr);
    if (!mouse)
        return false;
    QString region = QString::fromLatin1(kUnidentified);
    for (auto entry = _hotSpotDict.cbegin(); entry != _hotSpotDict.cend(); ++entry) {
        const auto value = parseHexColor(entry.value().toMap().value(QLatin1String(kValueKey)).toString());
        if (!value)
            continue;
        if (std::abs(value->red - mouse->red) <= kColorTolerance && std::abs(value->green - mouse->green) <= kColorTolerance
            && std::abs(value->blue - mouse->blue) <= kColorTolerance) {
            region = entry.key();
            break;
        }
    }
    const int index = _mCurrentChannelCalibrated;
    return index < static_cast<int>(kRegionKeys.size()) && region == QLatin1String(kRegionKeys[index]);
}

bool QvCalibrationControl::step(bool up, double *rotatedAngle)
{
    QvChannelCalibration *channel = currentChannel();
    const bool increase = up == (_mCurrentChannelCalibrated <= kLastRightChannel);
    const double delta = degreesToRadians(kStepDegrees);
    if (increase && channel->mAngle < channel->mAngleMaximum) {
        channel->mAngle = static_cast<float>(static_cast<double>(channel->mAngle) + delta);
        if (rotatedAngle)
            *rotatedAngle = kStepDegrees;
    } else if (!increase && channel->mAngle > channel->mAngleMinimum) {
        channel->mAngle = static_cast<float>(static_cast<double>(channel->mAngle) - delta);
        if (rotatedAngle)
            *rotatedAngle = -kStepDegrees;
    }
    setNeedsDisplay();
    return true;
}

bool QvCalibrationControl::calibrationKeyDown(QKeyEvent *event, double *rotatedAngle)
{
    if (!currentChannel() || !event)
        return false;
    if (event->key() == Qt::Key_Up)
        return step(true, rotatedAngle);
    if (event->key() == Qt::Key_Down)
        return step(false, rotatedAngle);
    return false;
}

bool QvCalibrationControl::calibrationScrollWheel(QWheelEvent *event, double *rotatedAngle)
{
    if (!currentChannel() || !event || event->phase() != Qt::NoScrollPhase)
        return false;
    return step(event->angleDelta().y() > 0, rotatedAngle);
}

void QvCalibrationControl::setPositionX(float x)
{
    const float half = mChannelCalibration ? static_cast<float>(mChannelCalibration->mPositionControlRect.width() / 2) : 0.0f;
    mPositionX = width() > 0 ? std::clamp((x + half) / static_cast<float>(width()), 0.0f, 1.0f) : 0.0f;
}

void QvCalibrationControl::setPositionY(float y)
{
    const float half = mChannelCalibration ? static_cast<float>(mChannelCalibration->mPositionControlRect.height() / 2) : 0.0f;
    mPositionY = height() > 0 ? std::clamp((y + half) / static_cast<float>(height()), 0.0f, 1.0f) : 0.0f;
}

void QvCalibrationControl::setRadius(float radius)
{
    mRadius = height() > 0 ? std::clamp(radius / static_cast<float>(height()), 0.0f, 1.0f) : 0.0f;
}

void QvCalibrationControl::setAngle(float angle)
{
    if (mChannelCalibration)
        mChannelCalibration->mAngle = angle;
}

float QvCalibrationControl::angle() const
{
    return mChannelCalibration ? mChannelCalibration->mAngle : 0.0f;
}

void QvCalibrationControl::layoutControls()
{
    layoutChannels();
}

void QvCalibrationControl::layoutChannels()
{
    for (const Channel &channel : _mChannelList)
        place(channel->mPositionControlRect, channel->mRadiusControlRect, channel->mAngleControlRect, channel->mAngle);
}

void QvCalibrationControl::layoutMouseHighlight()
{
    place(mPositionControlRect, mRadiusControlRect, mAngleControlRect, _mouseAngle);
}

void QvCalibrationControl::layoutMainChannel()
{
    if (mChannelCalibration) {
        QvChannelCalibration &main = *mChannelCalibration;
        place(main.mPositionControlRect, main.mRadiusControlRect, main.mAngleControlRect, main.mAngle);
    }
}

void QvCalibrationControl::drawPositionControlInContext(QPainter &) {}

void QvCalibrationControl::drawRadiusControlInContext(QPainter &) {}

void QvCalibrationControl::drawAngleControlInContext(QPainter &painter)
{
    drawChannels(painter);
}

void QvCalibrationControl::drawChannels(QPainter &painter)
{
    const int current = currentChannel() ? _mCurrentChannelCalibrated : -1;
    // A channel at the current channel's default angle needs no tick (a
    // default list without that entry hides none).
    std::optional<float> defaultAngle;
    if (current >= 0 && current < mDefaultChannelArrayList.size())
        defaultAngle = hundredths(static_cast<float>(degreesToRadians(mDefaultChannelArrayList[current])));
    const float divisor = current >= 0 ? kCurrentDivisor : kIdleDivisor;
    for (const Channel &channel : _mChannelList) {
        if (!channel->mShouldDrawTick)
            continue;
        if (defaultAngle && std::abs(hundredths(channel->mAngle) - *defaultAngle) <= kSameAngle)
            continue;
        const QColor color = channel->mCalibrated ? QvSkinColors::srgb(127, 84, 0) : QvSkinColors::orangeColor();
        calibrationControlDrawTick(painter, channel->mRadiusControlRect, channel->mAngleControlRect, channel->mAngle, divisor, color);
    }
}

void QvCalibrationControl::drawMouseHighlight(QPainter &painter)
{
    if (!currentChannel() || !shouldHandleMouse())
        return;
    calibrationControlDrawTick(painter, mRadiusControlRect, mAngleControlRect, _mouseAngle, kCurrentDivisor, QvSkinColors::greenColor());
}

void QvCalibrationControl::drawMainChannel(QPainter &painter)
{
    if (mChannelCalibration) {
        const QvChannelCalibration &main = *mChannelCalibration;
        calibrationControlDrawTick(painter, main.mRadiusControlRect, main.mAngleControlRect, main.mAngle, kCurrentDivisor,
                 QvSkinColors::orangeColor());
    }
}

void QvCalibrationControl::drawRect(QPainter &painter, const QRectF &)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(controlToView(), true);
    layoutControls();
    drawPositionControlInContext(painter);
    drawRadiusControlInContext(painter);
    drawAngleControlInContext(painter);
    layoutMouseHighlight();
    drawMouseHighlight(painter);
    painter.restore();
}

void QvCalibrationControl::updateTrackingAreas()
{
    if (trackingOptions() != QvButton::kTrackingOptions)
        setTrackingOptions(QvButton::kTrackingOptions);
    else
        QvView::updateTrackingAreas();
}

void QvCalibrationControl::mouseMoved(QPointF position)
{
    const QPointF p = controlPoint(position);
    _mouseAngle = std::atan2(static_cast<float>(p.y() - height() / 2.0), static_cast<float>(p.x() - width() / 2.0));
    _hotSpotHexStr = colorHexAt(p);
    setNeedsDisplay();
}

void QvCalibrationControl::mouseDown(QPointF position)
{
    const QString hex = colorHexAt(controlPoint(position));
    QvChannelCalibration *channel = currentChannel();
    if (channel && shouldHandleMouse()) {
        _hotSpotHexStr = hex;
        if (auto *delegate = _delegate.implementing(QStringLiteral("applyNewRadianAngle"))) {
            // A click never takes the channel past its limits.
            const float angle = std::clamp(hundredths(static_cast<float>(_mouseAngle)),
                                           std::min(channel->mAngleMinimum, channel->mAngleMaximum),
                                           std::max(channel->mAngleMinimum, channel->mAngleMaximum));
            channel->mAngle = angle;
            delegate->applyNewRadianAngle(angle, _mCurrentChannelCalibrated);
            setNeedsDisplay();
        }
        return;
    }
    _mouseDownHex = hex;
}

void QvCalibrationControl::mouseUp(QPointF position)
{
    auto *delegate = _delegate.implementing(QStringLiteral("mouseLeftClickWithSender"));
    if (!delegate)
        return;
    _hotSpotHexStr = colorHexAt(controlPoint(position));
    if (_mCurrentChannelCalibrated == -1 && !_hotSpotHexStr.isNull() && _mouseDownHex == _hotSpotHexStr) {
        _mouseDownHex = QString();
        delegate->mouseLeftClickWithSender(this, _hotSpotHexStr);
    }
}

void QvCalibrationControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QvView::mousePressEvent(event);
    // The pointer got here: its direction and colour are current.
    mouseMoved(event->position());
    mouseDown(event->position());
    event->accept();
}

void QvCalibrationControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mouseUp(event->position());
    event->accept();
}
