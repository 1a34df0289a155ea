#include "frameworks/skin-toolkit/Classes/Slider/QvHorizontalSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderDrawing.h"

#include <QPainter>

#include <cmath>

using QvSliderDrawing::rnd;

QRectF QvHorizontalSliderCell::knobRectFlipped(bool flipped) const
{
    const QRectF knob = QvReportingSliderCell::knobRectFlipped(flipped);
    return QRectF(knob.x(), knob.y() - kKnobRise, knob.width(), kKnobHeight);
}

void QvHorizontalSliderCell::drawBarInside(QPainter &painter, const QRectF &r, bool)
{
    const QvHorizontalSliderLook &l = look();
    const qreal bh = l.bar.height();
    qreal y = r.y();
    if (r.height() > bh)
        y += rnd((r.height() - bh) * 0.5);
    const qreal width = r.width() - (numberOfTickMarks() > 0 ? 14 : 15);
    const QRectF bar(r.x() + 7, y + l.barYShift, width, bh);
    const QvSliderImage &image = isEnabled() ? l.bar : l.disabledBar;
    switch (l.barDrawing) {
    case QvHorizontalSliderLook::BarDrawing::Stretched:
        QvSliderDrawing::drawThreePartImage(painter, bar, image, image, image, false);
        break;
    case QvHorizontalSliderLook::BarDrawing::StartOnly:
        if (isEnabled())
            QvSliderDrawing::drawThreePartImage(painter, bar, image, {}, {}, false);
        else
            QvSliderDrawing::drawThreePartImage(painter, bar, image, image, image, false);
        break;
    case QvHorizontalSliderLook::BarDrawing::Scaled:
        image.drawInRect(painter, bar);
        break;
    }
    if (!l.ticksAndLabels)
        return;
    drawTicks(painter);
    drawNumberLabels(painter);
    drawValueLabel(painter);
}

void QvHorizontalSliderCell::drawTicks(QPainter &painter)
{
    const int n = numberOfTickMarks();
    if (!displayTickMarks() || n <= 0)
        return;
    for (int i = 0; i < n; ++i) {
        (void)rectOfTickMarkAtIndex(i);
        const QRectF t = currentTickRect();
        if (i != 0 && i != n - 1)
            look().tick.drawInRect(painter, QRectF(t.x(), t.y() + 9, t.width(), look().tick.height()));
        resetCurrentTickRect();
    }
}

void QvHorizontalSliderCell::drawNumberLabels(QPainter &painter)
{
    const int n = numberOfTickMarks();
    if (!hasNumberLabels() || n <= 0)
        return;
    const int f = minValue() == 1.0 ? 1 : 0;
    for (int k = f; k <= n + f - 1; ++k) {
        (void)rectOfTickMarkAtIndex(k - f);
        const QRectF t = currentTickRect();
        const qreal x = k < 10 ? t.x() - 2 : t.x() - 3;
        QvSliderDrawing::drawTextAt(painter, QString::number(k), QPointF(x, t.y() + 30),
                                    double(k) == doubleValue() ? highlightedAttributes() : numberAttributes());
        resetCurrentTickRect();
    }
}

void QvHorizontalSliderCell::drawValueLabel(QPainter &painter)
{
    const int n = numberOfTickMarks();
    if (displayValueLocation() == 0 || n <= 0)
        return;
    const int f = minValue() == 1.0 ? 1 : 0;
    for (int k = f; k <= n + f - 1; ++k) {
        (void)rectOfTickMarkAtIndex(k - f);
        const QRectF t = currentTickRect();
        if (double(k) == doubleValue()) {
            const qreal x = k < 10 ? t.x() - 3 : t.x() - 4;
            const qreal y = displayValueLocation() == 1 ? t.y() - 20 : t.y() + 22;
            QvSliderDrawing::drawTextAt(painter, QString::number(k), QPointF(x, y),
                                        isEnabled() ? highlightedAttributes() : disabledAttributes());
        }
        resetCurrentTickRect();
    }
}

QPointF QvHorizontalSliderCell::knobImagePoint(const QRectF &r) const
{
    const QvHorizontalSliderLook &l = look();
    const QvSliderImage &image = isHighlighted() && l.pressedKnob.isSet() ? l.pressedKnob : l.knob;
    const qreal gx = rnd((r.width() - image.width()) * 0.5);
    const qreal gy = rnd((r.height() - image.height()) * 0.5);
    return QPointF(r.x() + gx, r.y() + r.height() - gy + l.knobYOffset);
}

void QvHorizontalSliderCell::drawKnob(QPainter &painter, const QRectF &r)
{
    const QvHorizontalSliderLook &l = look();
    const QvSliderImage &image = isHighlighted() && l.pressedKnob.isSet() ? l.pressedKnob : l.knob;
    const QPointF p = knobImagePoint(r);
    QvSliderDrawing::compositeAt(painter, image, p);
    if (!showsKnobText() || !isTracking() || hasNumberLabels())
        return;
    const QString s = QString::number(QvSliderDrawing::labelNumber(doubleValue()));
    const qreal shifts[] = {2, 0, -2};
    const qreal x = p.x() + (s.size() <= 3 ? shifts[std::max<qsizetype>(s.size(), 1) - 1] : -6);
    QvSliderDrawing::drawTextAt(painter, s, QPointF(x, p.y() - 34), knobStrValueAttribute());
}
