#include "frameworks/skin-toolkit/Classes/Progress/QvVolumeProgressIndicator.h"

#include "frameworks/skin-toolkit/Classes/Progress/QvProgressDrawing.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvVolumeProgressIndicator)

namespace {

struct Assets
{
    QvSkinImage lodgeBar = QvSkinImage::imageNamed(QStringLiteral("update_lodgbar"), QvImageRole::ProgressTrack);
    QBrush fill = QvProgressDrawing::patternOf(
        QvSkinImage::imageNamed(QStringLiteral("mic_volume_img"), QvImageRole::ProgressFill));
};

const Assets &assets()
{
    static const Assets classAssets;
    return classAssets;
}

constexpr double kBarInset = 1.0;
constexpr double kDefaultFillInsetX = 0.8;
constexpr double kDefaultFillInsetY = 1.0;

} // namespace

QvVolumeProgressIndicator::QvVolumeProgressIndicator(QWidget *parent)
    : QvPlainProgressIndicator(parent)
{
    setUsesThreadedAnimation(false);
}

QvVolumeProgressIndicator::~QvVolumeProgressIndicator() = default;

void QvVolumeProgressIndicator::initWithFrame(const QRectF &frame)
{
    QvPlainProgressIndicator::initWithFrame(frame);
    setUsesThreadedAnimation(false);
    setFrameHeight(kHeight);
}

void QvVolumeProgressIndicator::initWithCoder(const QVariantMap &values)
{
    QvPlainProgressIndicator::initWithCoder(values);
    setUsesThreadedAnimation(false);
    setFrameHeight(kHeight);
}

void QvVolumeProgressIndicator::setLodgeBarImage(const QvSkinImage &image)
{
    _lodgeBarImage = image;
    update();
}

void QvVolumeProgressIndicator::setFillBarImage(const QvSkinImage &image)
{
    _fillBarImage = image;
    update();
}

void QvVolumeProgressIndicator::setDoubleValue(double value)
{
    setDoubleValueOnMainQueue(value);
}

void QvVolumeProgressIndicator::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    (_lodgeBarImage.isSet() ? _lodgeBarImage : assets().lodgeBar).drawInRect(painter, dirtyRect);
    QRectF bar = QRectF(rect()).adjusted(kBarInset, kBarInset, -kBarInset, -kBarInset);
    QBrush brush;
    if (_fillBarImage.isSet()) {
        brush = QvProgressDrawing::patternOf(_fillBarImage);
    } else {
        brush = assets().fill;
        bar.adjust(kDefaultFillInsetX, kDefaultFillInsetY, -kDefaultFillInsetX, -kDefaultFillInsetY);
    }
    double width = fillWidth(doubleValue(), maxValue(), bar.width());
    if (doubleValue() > 0)
        width += kLevelExtra;
    QvProgressDrawing::fill(painter, QvProgressDrawing::plainBar(bar), bar, width, brush);
}
