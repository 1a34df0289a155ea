#include "frameworks/skin-toolkit/Classes/Progress/QvProgressIndicator.h"

#include "frameworks/skin-toolkit/Classes/Progress/QvProgressDrawing.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvProgressIndicator)

namespace {

struct Assets
{
    QvSkinImage lodgeBar = QvSkinImage::imageNamed(QStringLiteral("update_lodgbar"), QvImageRole::ProgressTrack);
    QBrush fill = QvProgressDrawing::patternOf(
        QvSkinImage::imageNamed(QStringLiteral("ProgressBarFillImage"), QvImageRole::ProgressFill));
};

const Assets &assets()
{
    static const Assets classAssets;
    return classAssets;
}

constexpr double kBarInset = 1.0;
constexpr double kDefaultFillInset = 1.0;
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
    (lodgeBarImage().isSet() ? lodgeBarImage() : assets().lodgeBar).drawInRect(painter, dirtyRect);
    QRectF bar = QRectF(rect()).adjusted(kBarInset, kBarInset, -kBarInset, -kBarInset);
    QBrush brush;
    QPainterPath clip;
    if (fillBarImage().isSet()) {
        brush = QvProgressDrawing::patternOf(fillBarImage());
        clip = QvProgressDrawing::plainBar(bar);
    } else {
        brush = assets().fill;
        bar.adjust(kDefaultFillInset, kDefaultFillInset, -kDefaultFillInset, -kDefaultFillInset);
        clip = QvProgressDrawing::roundedBar(bar, kDefaultFillRadius);
    }
    QvProgressDrawing::fill(painter, clip, bar, fillWidth(doubleValue(), maxValue(), bar.width()), brush);
}
