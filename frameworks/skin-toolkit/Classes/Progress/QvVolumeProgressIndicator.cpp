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

constexpr QPointF kDefaultFillInset(0.8, 1.0);

} // namespace

QvVolumeProgressIndicator::QvVolumeProgressIndicator(QWidget *parent)
    : QvSkinnedProgressIndicator(kHeight, parent)
{
    setUp();
}

QvVolumeProgressIndicator::~QvVolumeProgressIndicator() = default;

void QvVolumeProgressIndicator::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    drawImageBar(painter, dirtyRect, {&assets().lodgeBar, &assets().fill, kDefaultFillInset, 0.0, kLevelExtra});
}
