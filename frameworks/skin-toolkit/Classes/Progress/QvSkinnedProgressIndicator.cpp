#include "frameworks/skin-toolkit/Classes/Progress/QvSkinnedProgressIndicator.h"

#include "frameworks/skin-toolkit/Classes/Progress/QvProgressDrawing.h"

namespace {

constexpr double kSkinnedProgressIndicatorBarInset = 1.0;

} // namespace

QvSkinnedProgressIndicator::QvSkinnedProgressIndicator(double height, QWidget *parent)
    : QvPlainProgressIndicator(parent)
    , _height(height)
{
}

QvSkinnedProgressIndicator::~QvSkinnedProgressIndicator() = default;

void QvSkinnedProgressIndicator::setUp()
{
    setUsesThreadedAnimation(false);
}

void QvSkinnedProgressIndicator::initWithFrame(const QRectF &frame)
{
    QvPlainProgressIndicator::initWithFrame(frame);
    setUp();
    setFrameHeight(_height);
}

void QvSkinnedProgressIndicator::initWithCoder(const QVariantMap &values)
{
    QvPlainProgressIndicator::initWithCoder(values);
    setUp();
    setFrameHeight(_height);
}

void QvSkinnedProgressIndicator::setDoubleValue(double value)
{
    setDoubleValueOnMainQueue(value);
}

void QvSkinnedProgressIndicator::setLodgeBarImage(const QvSkinImage &image)
{
    _lodgeBarImage = image;
    update();
}

void QvSkinnedProgressIndicator::setFillBarImage(const QvSkinImage &image)
{
    _fillBarImage = image;
    update();
}

void QvSkinnedProgressIndicator::drawImageBar(QPainter &painter, const QRectF &dirtyRect, const ImageBarLook &look) const
{
    (_lodgeBarImage.isSet() ? _lodgeBarImage : *look.lodgeBar).drawInRect(painter, dirtyRect);
    QRectF bar = QRectF(rect()).adjusted(kSkinnedProgressIndicatorBarInset, kSkinnedProgressIndicatorBarInset, -kSkinnedProgressIndicatorBarInset, -kSkinnedProgressIndicatorBarInset);
    QBrush brush;
    QPainterPath clip;
    if (_fillBarImage.isSet()) {
        brush = QvProgressDrawing::patternOf(_fillBarImage);
        clip = QvProgressDrawing::plainBar(bar);
    } else {
        brush = *look.fill;
        const QPointF inset = look.defaultFillInset;
        bar.adjust(inset.x(), inset.y(), -inset.x(), -inset.y());
        clip = look.defaultRadiusFraction > 0 ? QvProgressDrawing::roundedBar(bar, look.defaultRadiusFraction)
                                              : QvProgressDrawing::plainBar(bar);
    }
    double width = fillWidth(doubleValue(), maxValue(), bar.width());
    // An indicator without a range shows an empty bar, the level's extra
    // included.
    if (doubleValue() > 0 && maxValue() > 0)
        width += look.extraAboveZero;
    QvProgressDrawing::fill(painter, clip, bar, width, brush);
}
