#include "frameworks/skin-toolkit/Classes/Slider/QvVerticalSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderDrawing.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvVerticalSliderCell)

namespace {

constexpr float kVerticalSliderCellLabelSize = 9.0f;

struct VerticalSliderCellImages
{
    QvSliderImage bar = QvSliderImage::named(QStringLiteral("greensliderVertical"), QvImageRole::SliderBar, {6, 20});
    QvSliderImage knob =
        QvSliderImage::resource(QStringLiteral("sliderKnobVertical.png"), QvImageRole::SliderKnob, {20, 14});
    QvSliderImage tick =
        QvSliderImage::resource(QStringLiteral("tickmarkVertical.png"), QvImageRole::TickMark, {6, 2});
};

const VerticalSliderCellImages &verticalSliderCellImages()
{
    static const VerticalSliderCellImages loaded;
    return loaded;
}

QvTextAttributes verticalSliderCellLabelAttributes(const QColor &colour)
{
    QvTextAttributes made;
    made.font = QvFont::getDefaultRegularFont(kVerticalSliderCellLabelSize).value_or(QvFont::systemFontOfSize(kVerticalSliderCellLabelSize));
    made.foreground = colour;
    made.alignment = Qt::AlignLeft | Qt::AlignTop;
    return made;
}

} // namespace

const QvTextAttributes &QvVerticalSliderCell::numberAttributes()
{
    static const QvTextAttributes attributes = verticalSliderCellLabelAttributes(QvSkinColors::srgb(150, 150, 150));
    return attributes;
}

const QvTextAttributes &QvVerticalSliderCell::highlightedAttributes()
{
    static const QvTextAttributes attributes = verticalSliderCellLabelAttributes(QvSkinColors::greenColor());
    return attributes;
}

void QvVerticalSliderCell::initWithCoder(const QVariantMap &values)
{
    QvVerticalKnobSliderCell::initWithCoder(values);
    _hasNumberLabels = true;
    _displayTickMarks = false;
}

void QvVerticalSliderCell::drawBarInside(QPainter &painter, const QRectF &rect, bool)
{
    const QvSliderImage &bar = verticalSliderCellImages().bar;
    QRectF r = rect;
    const qreal bw = bar.width();
    if (r.width() > bw)
        r.moveLeft(r.x() + QvSliderDrawing::rnd((r.width() - bw) * 0.5));
    r.setHeight(r.height() - 14);
    r.moveTop(r.y() + 4);
    r.setWidth(bw);
    QvSliderDrawing::drawThreePartImage(painter, r, bar, bar, bar, true, isEnabled() ? 1.0 : 0.6);

    const int n = numberOfTickMarks();
    if (_displayTickMarks && n > 0) {
        for (int i = 0; i < n; ++i) {
            (void)rectOfTickMarkAtIndex(i);
            const QRectF t = currentTickRect();
            if (i != 0 && i != n - 1)
                verticalSliderCellImages().tick.drawInRect(painter, QRectF(t.x() + 9, t.y(), verticalSliderCellImages().tick.width(), t.height()));
            resetCurrentTickRect();
        }
    }
    if (_hasNumberLabels && n > 0) {
        const int f = minValue() == 1.0 ? 1 : 0;
        for (int k = f; k <= n + f - 1; ++k) {
            (void)rectOfTickMarkAtIndex(k - f);
            const QRectF t = currentTickRect();
            const bool wide = k >= 10;
            const QString text = wide ? QString::number(k) : u' ' + QString::number(k);
            const QPointF at(t.x() + 30, wide ? t.y() - 10 : t.y() - 9);
            QvSliderDrawing::drawTextAt(painter, text, at,
                                        double(k) == doubleValue() ? highlightedAttributes() : numberAttributes());
            resetCurrentTickRect();
        }
    }
}

void QvVerticalSliderCell::drawKnob(QPainter &painter, const QRectF &r)
{
    const QvSliderImage &knob = verticalSliderCellImages().knob;
    const qreal y = r.y() + 1.5 * knobGapY(r, knob) - 5;
    QvSliderDrawing::compositeAt(painter, knob, QPointF(knobImageX(r, knob), y));
}
