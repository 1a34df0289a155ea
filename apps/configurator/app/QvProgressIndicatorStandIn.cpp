#include "apps/configurator/app/QvProgressIndicatorStandIn.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QvProgressIndicatorStandIn::QvProgressIndicatorStandIn(QWidget *parent)
    : QWidget(parent)
{
}

void QvProgressIndicatorStandIn::initWithFrame(const QRectF &frame)
{
    setGeometry(QRectF(frame.x(), frame.y(), frame.width(), kHeight).toRect());
}

void QvProgressIndicatorStandIn::setDoubleValue(double value)
{
    _value = value;
    update();
}

void QvProgressIndicatorStandIn::setMinValue(double value)
{
    _min = value;
    update();
}

void QvProgressIndicatorStandIn::setMaxValue(double value)
{
    _max = value;
    update();
}

void QvProgressIndicatorStandIn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QvSkinColors::panelOutline());
    painter.setBrush(QvSkinColors::panelFill());
    painter.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    const double span = _max - _min;
    if (_indeterminate || span <= 0)
        return;
    const double fraction = std::clamp((_value - _min) / span, 0.0, 1.0);
    QRectF fill = bar.adjusted(1.5, 1.5, -1.5, -1.5);
    fill.setWidth(std::floor(fill.width() * fraction));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QvSkinColors::listHighlight());
    painter.drawRoundedRect(fill, fill.height() / 2, fill.height() / 2);
}
