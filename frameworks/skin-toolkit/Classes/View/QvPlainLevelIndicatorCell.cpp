#include "frameworks/skin-toolkit/Classes/View/QvPlainLevelIndicatorCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QV_SKIN_TOOLKIT_CLASS(QvPlainLevelIndicatorCell)

namespace {

constexpr double kStepGap = 1.0;
constexpr int kMostSteps = 1000;

} // namespace

QvPlainLevelIndicatorCell::QvPlainLevelIndicatorCell() = default;

int QvPlainLevelIndicatorCell::numberOfSteps() const
{
    const double steps = std::floor(_maxValue - _minValue);
    return std::isfinite(steps) ? int(std::clamp(steps, 1.0, double(kMostSteps))) : 1;
}

int QvPlainLevelIndicatorCell::filledSteps() const
{
    const double filled = std::floor(_doubleValue - _minValue);
    return std::isfinite(filled) ? int(std::clamp(filled, 0.0, double(numberOfSteps()))) : 0;
}

QRectF QvPlainLevelIndicatorCell::rectOfStep(int step, const QRectF &bounds) const
{
    const double width = bounds.width() / numberOfSteps();
    return QRectF(bounds.x() + step * width, bounds.y(), std::max(width - kStepGap, 1.0), bounds.height());
}

void QvPlainLevelIndicatorCell::drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *)
{
    const int filled = filledSteps();
    for (int step = 0; step < numberOfSteps(); ++step) {
        const QRectF box = rectOfStep(step, frame);
        painter.fillRect(box, QvSkinColors::panelFill());
        if (step < filled)
            image().drawInRect(painter, box);
    }
}
