#include "frameworks/skin-toolkit/Classes/View/QvPlainProgressIndicator.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvFrameGeometry.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "platform/foundation/MainQueue.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

QV_SKIN_TOOLKIT_CLASS(QvPlainProgressIndicator)

QvPlainProgressIndicator::QvPlainProgressIndicator(QWidget *parent)
    : QvView(parent)
{
}

QvPlainProgressIndicator::~QvPlainProgressIndicator() = default;

void QvPlainProgressIndicator::setDoubleValue(double value)
{
    _doubleValue = value;
    update();
}

void QvPlainProgressIndicator::setMinValue(double value)
{
    _minValue = value;
    update();
}

void QvPlainProgressIndicator::setMaxValue(double value)
{
    _maxValue = value;
    update();
}

void QvPlainProgressIndicator::setIndeterminate(bool indeterminate)
{
    _indeterminate = indeterminate;
    update();
}

void QvPlainProgressIndicator::drawThemeProgressArea(QPainter &painter, bool)
{
    painter.fillRect(QRectF(rect()), QvSkinColors::panelFill());
}

void QvPlainProgressIndicator::drawBar(QPainter &painter, bool)
{
    if (_indeterminate)
        return;
    const QRectF bounds(rect());
    painter.fillRect(QRectF(bounds.topLeft(), QSizeF(fillWidth(_doubleValue, _maxValue, bounds.width()), bounds.height())),
                     QvSkinColors::listHighlight());
}

void QvPlainProgressIndicator::drawRect(QPainter &painter, const QRectF &)
{
    drawThemeProgressArea(painter, false);
    drawBar(painter, false);
}

double QvPlainProgressIndicator::fillWidth(double value, double maximum, double width)
{
    if (maximum == 0.0)
        return 0.0;
    const double fill = std::floor(value / maximum * width);
    return std::isfinite(fill) ? fill : 0.0;
}

void QvPlainProgressIndicator::setDoubleValueOnMainQueue(double value)
{
    QPointer<QvPlainProgressIndicator> indicator(this);
    qv::MainQueue::async([indicator, value] {
        if (indicator)
            indicator->QvPlainProgressIndicator::setDoubleValue(value);
    });
}

void QvPlainProgressIndicator::setFrameHeight(double height)
{
    QvFrameGeometry::setHeight(*this, height);
}
