#include "frameworks/skin-toolkit/Classes/Slider/QvTransparencySliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderDrawing.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvTransparencySliderCell)

QvTransparencySliderCell::QvTransparencySliderCell() = default;

QvTransparencySliderCell::~QvTransparencySliderCell() = default;

std::unique_ptr<QvTransparencySliderCell> QvTransparencySliderCell::initWithKnobImage(const QvSkinImage &knob)
{
    if (!knob.isSet())
        return nullptr;
    auto cell = std::make_unique<QvTransparencySliderCell>();
    cell->setKnobImage(knob);
    return cell;
}

std::unique_ptr<QvTransparencySliderCell>
QvTransparencySliderCell::initWithKnobImage(const QvSkinImage &knob, const QvSkinImage &barFill,
                                            const QvSkinImage &barLeftAge, const QvSkinImage &barRightAge)
{
    if (!knob.isSet() && !barFill.isSet() && !barLeftAge.isSet() && !barRightAge.isSet())
        return nullptr;
    auto cell = std::make_unique<QvTransparencySliderCell>();
    cell->setKnobImage(knob);
    cell->setBarFillImage(barFill);
    cell->setBarFillBeforeKnobImage(barFill);
    cell->setBarLeftAgeImage(barLeftAge);
    cell->setBarRightAgeImage(barRightAge);
    return cell;
}

std::unique_ptr<QvTransparencySliderCell>
QvTransparencySliderCell::initWithKnobImage(const QvSkinImage &knob, const QvSkinImage &barFill,
                                            const QvSkinImage &barFillBeforeKnob, const QvSkinImage &barLeftAge,
                                            const QvSkinImage &barRightAge)
{
    if (!knob.isSet() && !barFill.isSet() && !barFillBeforeKnob.isSet() && !barLeftAge.isSet() && !barRightAge.isSet())
        return nullptr;
    auto cell = std::make_unique<QvTransparencySliderCell>();
    cell->setKnobImage(knob);
    cell->setBarFillImage(barFill);
    cell->setBarFillBeforeKnobImage(barFillBeforeKnob);
    cell->setBarLeftAgeImage(barLeftAge);
    cell->setBarRightAgeImage(barRightAge);
    return cell;
}

void QvTransparencySliderCell::setBarFillImage(const QvSkinImage &image)
{
    _barFillImage = QvSliderImage(image);
    if (!_barFillBeforeKnobImage.isSet())
        _barFillBeforeKnobImage = _barFillImage;
}

void QvTransparencySliderCell::setBarFillBeforeKnobImage(const QvSkinImage &image)
{
    _barFillBeforeKnobImage = QvSliderImage(image);
    if (!_barFillImage.isSet())
        _barFillImage = _barFillBeforeKnobImage;
}

bool QvTransparencySliderCell::hasNoImages() const
{
    return !_knobImage.isSet() && !_barFillImage.isSet() && !_barFillBeforeKnobImage.isSet()
        && !_barLeftAgeImage.isSet() && !_barRightAgeImage.isSet();
}

QRectF QvTransparencySliderCell::createBeforeKnobRect() const
{
    const qreal middle = _currentKnobRect.x() + _knobImage.width() * 0.5;
    const qreal h = _barFillBeforeKnobImage.height();
    return QRectF(_barRect.x(), h / 2, middle, h);
}

QRectF QvTransparencySliderCell::createAfterKnobRect() const
{
    const qreal middle = _currentKnobRect.x() + _knobImage.width() * 0.5;
    const qreal h = _barFillImage.height();
    return QRectF(middle, h / 2, _barRect.width() - middle, h);
}

void QvTransparencySliderCell::drawPieces(QPainter &painter)
{
    if (doubleValue() != minValue())
        QvSliderDrawing::drawThreePartImage(painter, createBeforeKnobRect(), _barLeftAgeImage, _barFillBeforeKnobImage,
                                            _barFillBeforeKnobImage, false);
    if (doubleValue() != maxValue())
        QvSliderDrawing::drawThreePartImage(painter, createAfterKnobRect(), _barFillImage, _barFillImage,
                                            _barRightAgeImage, false);
}

void QvTransparencySliderCell::drawBarInside(QPainter &painter, const QRectF &rect, bool flipped)
{
    if (hasNoImages()) {
        QvPlainSliderCell::drawBarInside(painter, rect, flipped);
        return;
    }
    _barRect = rect;
    _flipped = flipped;
    drawPieces(painter);
}

void QvTransparencySliderCell::drawKnob(QPainter &painter, const QRectF &k)
{
    if (!_knobImage.isSet()) {
        QvPlainSliderCell::drawKnob(painter, k);
        return;
    }
    _currentKnobRect = k;
    // The bar again, so that its split follows the knob about to be drawn.
    drawBarInside(painter, _barRect, _flipped);
    const qreal bw = _barRect.width();
    const qreal x = bw > 0 ? k.x() * (bw - (_knobImage.width() - k.width())) / bw : k.x();
    const qreal y = k.y() + _knobImage.height() + 3;
    QvSliderDrawing::compositeAt(painter, _knobImage, QPointF(x, y));
}
