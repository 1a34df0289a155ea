#include "frameworks/skin-toolkit/Classes/Progress/QvBigProgressIndicator.h"

#include "frameworks/skin-toolkit/Classes/Progress/QvProgressDrawing.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvBigProgressIndicator)

namespace {

const QBrush &fillPattern()
{
    static const QBrush pattern = QvProgressDrawing::patternOf(
        QvSkinImage::imageNamed(QStringLiteral("bigProgressbarFillImage"), QvImageRole::ProgressFill));
    return pattern;
}

constexpr double kBigProgressIndicatorBarInset = 1.0;
constexpr double kBigProgressIndicatorFillInset = 2.0;
constexpr double kBigProgressIndicatorOutlineWidth = 0.5;

} // namespace

QvBigProgressIndicator::QvBigProgressIndicator(QWidget *parent)
    : QvSkinnedProgressIndicator(kHeight, parent)
{
    // init sets these too.
    QvBigProgressIndicator::setUp();
}

QvBigProgressIndicator::~QvBigProgressIndicator() = default;

void QvBigProgressIndicator::setUp()
{
    QvSkinnedProgressIndicator::setUp();
    setFocusRingType(QvFocusRingType::None);
    setBezeled(true);
}

void QvBigProgressIndicator::drawRect(QPainter &painter, const QRectF &)
{
    const QRectF bar = QRectF(rect()).adjusted(kBigProgressIndicatorBarInset, kBigProgressIndicatorBarInset, -kBigProgressIndicatorBarInset, -kBigProgressIndicatorBarInset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QvSkinColors::srgb(50, 50, 50), kBigProgressIndicatorOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar);
    painter.restore();
    const QRectF inner = bar.adjusted(kBigProgressIndicatorFillInset, kBigProgressIndicatorFillInset, -kBigProgressIndicatorFillInset, -kBigProgressIndicatorFillInset);
    QvProgressDrawing::fill(painter, QvProgressDrawing::plainBar(inner), inner,
                            fillWidth(doubleValue(), maxValue(), inner.width()), fillPattern());
}
