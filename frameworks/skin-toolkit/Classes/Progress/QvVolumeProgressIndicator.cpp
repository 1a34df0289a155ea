#include "frameworks/skin-toolkit/Classes/Progress/QvVolumeProgressIndicator.h"

#include "frameworks/skin-toolkit/Classes/Progress/QvProgressDrawing.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvVolumeProgressIndicator)

namespace {

struct VolumeProgressIndicatorAssets
{
    QvSkinImage lodgeBar = QvSkinImage::imageNamed(QStringLiteral("update_lodgbar"), QvImageRole::ProgressTrack);
    QBrush fill = QvProgressDrawing::patternOf(
        QvSkinImage::imageNamed(QStringLiteral("mic_volume_img"), QvImageRole::ProgressFill));
};

const VolumeProgressIndicatorAssets &volumeProgressIndicatorAssets()
{
    static const VolumeProgressIndicatorAssets classAssets;
    return classAssets;
}

constexpr QPointF kVolumeProgressIndicatorDefaultFillInset(0.8, 1.0);

} // namespace

QvVolumeProgressIndicator::QvVolumeProgressIndicator(QWidget *parent)
    : QvSkinnedProgressIndicator(kHeight, parent)
{
    setUp();
}

QvVolumeProgressIndicator::~QvVolumeProgressIndicator() = default;

void QvVolumeProgressIndicator::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    drawImageBar(painter, dirtyRect, {&volumeProgressIndicatorAssets().lodgeBar, &volumeProgressIndicatorAssets().fill, kVolumeProgressIndicatorDefaultFillInset, 0.0, kLevelExtra});
}
