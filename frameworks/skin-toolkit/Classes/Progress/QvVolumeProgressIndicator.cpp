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
    : QvSkinnedProgressIndicator(kHeight, parent)
{
    setUp();
}

QvVolumeProgressIndicator::~QvVolumeProgressIndicator() = default;

void QvVolumeProgressIndicator::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    (lodgeBarImage().isSet() ? lodgeBarImage() : assets().lodgeBar).drawInRect(painter, dirtyRect);
    QRectF bar = QRectF(rect()).adjusted(kBarInset, kBarInset, -kBarInset, -kBarInset);
    QBrush brush;
    if (fillBarImage().isSet()) {
        brush = QvProgressDrawing::patternOf(fillBarImage());
    } else {
        brush = assets().fill;
        bar.adjust(kDefaultFillInsetX, kDefaultFillInsetY, -kDefaultFillInsetX, -kDefaultFillInsetY);
    }
    double width = fillWidth(doubleValue(), maxValue(), bar.width());
    if (doubleValue() > 0)
        width += kLevelExtra;
    QvProgressDrawing::fill(painter, QvProgressDrawing::plainBar(bar), bar, width, brush);
}
