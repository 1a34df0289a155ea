#pragma once
// The transparency slider's cell: a bar in two pieces split at the knob's
// middle (the left end and the before-knob fill before it, the fill and the
// right end after it) and a knob, all images handed in by the caller. With
// no images at all it looks like the platform's slider. Leaves tracking to
// the platform. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSliderImage.h"

#include <memory>

class QvTransparencySliderCell : public QvPlainSliderCell
{
public:
    QvTransparencySliderCell();
    ~QvTransparencySliderCell() override;

    // Null when the image is not set.
    [[nodiscard]] static std::unique_ptr<QvTransparencySliderCell> initWithKnobImage(const QvSkinImage &knob);
    // The fill serves before and after the knob. Null when none is set.
    [[nodiscard]] static std::unique_ptr<QvTransparencySliderCell>
    initWithKnobImage(const QvSkinImage &knob, const QvSkinImage &barFill, const QvSkinImage &barLeftAge,
                      const QvSkinImage &barRightAge);
    // Null when none is set.
    [[nodiscard]] static std::unique_ptr<QvTransparencySliderCell>
    initWithKnobImage(const QvSkinImage &knob, const QvSkinImage &barFill, const QvSkinImage &barFillBeforeKnob,
                      const QvSkinImage &barLeftAge, const QvSkinImage &barRightAge);

    [[nodiscard]] const QvSkinImage &knobImage() const { return _knobImage.skinImage(); }
    void setKnobImage(const QvSkinImage &image) { _knobImage = QvSliderImage(image); }
    [[nodiscard]] const QvSkinImage &barFillImage() const { return _barFillImage.skinImage(); }
    // Also the before-knob fill while that one is not set.
    void setBarFillImage(const QvSkinImage &image);
    [[nodiscard]] const QvSkinImage &barFillBeforeKnobImage() const { return _barFillBeforeKnobImage.skinImage(); }
    // Also the fill while that one is not set.
    void setBarFillBeforeKnobImage(const QvSkinImage &image);
    [[nodiscard]] const QvSkinImage &barLeftAgeImage() const { return _barLeftAgeImage.skinImage(); }
    void setBarLeftAgeImage(const QvSkinImage &image) { _barLeftAgeImage = QvSliderImage(image); }
    [[nodiscard]] const QvSkinImage &barRightAgeImage() const { return _barRightAgeImage.skinImage(); }
    void setBarRightAgeImage(const QvSkinImage &image) { _barRightAgeImage = QvSliderImage(image); }

    // The bar pieces, split at the middle of the knob last drawn.
    [[nodiscard]] QRectF createBeforeKnobRect() const;
    [[nodiscard]] QRectF createAfterKnobRect() const;
    [[nodiscard]] const QRectF &currentKnobRect() const { return _currentKnobRect; }

    void drawBarInside(QPainter &painter, const QRectF &rect, bool flipped) override;
    void drawKnob(QPainter &painter, const QRectF &knobRect) override;
    using QvPlainSliderCell::drawKnob;

private:
    [[nodiscard]] bool hasNoImages() const;
    void drawPieces(QPainter &painter);

    QRectF _currentKnobRect;
    QRectF _barRect;
    bool _flipped = true;
    QvSliderImage _knobImage;
    QvSliderImage _barFillImage;
    QvSliderImage _barFillBeforeKnobImage;
    QvSliderImage _barLeftAgeImage;
    QvSliderImage _barRightAgeImage;
};
