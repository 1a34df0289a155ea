#include "frameworks/skin-toolkit/Classes/Progress/QvProgressIndicator.h"

#include "frameworks/skin-toolkit/Classes/Progress/QvProgressDrawing.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvProgressIndicator)

namespace {

struct ProgressIndicatorAssets
{
    QvSkinImage lodgeBar = QvSkinImage::imageNamed(QStringLiteral("update_lodgbar"), QvImageRole::ProgressTrack);
    QBrush fill = QvProgressDrawing::patternOf(
        QvSkinImage::imageNamed(QStringLiteral("ProgressBarFillImage"), QvImageRole::ProgressFill));
};

const ProgressIndicatorAssets &progressIndicatorAssets()
{
    static const ProgressIndicatorAssets classAssets;
    return classAssets;
}

constexpr QPointF kProgressIndicatorDefaultFillInset(1.0, 1.0);
constexpr double kDefaultFillRadius = 0.25;

} // namespace

QvProgressIndicator::QvProgressIndicator(QWidget *parent)
    : QvSkinnedProgressIndicator(kHeight, parent)
{
    setUp();
}

QvProgressIndicator::~QvProgressIndicator() = default;

void QvProgressIndicator::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    drawImageBar(painter, dirtyRect, {&progressIndicatorAssets().lodgeBar, &progressIndicatorAssets().fill, kProgressIndicatorDefaultFillInset, kDefaultFillRadius, 0.0});
}
