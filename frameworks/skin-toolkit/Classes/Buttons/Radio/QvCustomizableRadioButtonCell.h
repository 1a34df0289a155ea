#pragma once
// The customizable composite radio cell: a wide state image and a marker,
// both set per cell (by the nib or plug-in), drawn into one image of the
// matrix's cell size (the frame's outside a matrix); a red "*" while not
// valid; white text while pressed or selected. No hover look. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

class QvCustomizableRadioButtonCell : public QvPlainButtonCell
{
public:
    QvCustomizableRadioButtonCell();

    [[nodiscard]] const QvSkinImage &radioOn() const { return _radioOn; }
    void setRadioOn(const QvSkinImage &image) { _radioOn = image; }
    [[nodiscard]] const QvSkinImage &radioOff() const { return _radioOff; }
    void setRadioOff(const QvSkinImage &image) { _radioOff = image; }
    [[nodiscard]] const QvSkinImage &radioDisabled() const { return _radioDisabled; }
    void setRadioDisabled(const QvSkinImage &image) { _radioDisabled = image; }
    [[nodiscard]] const QvSkinImage &activeImage() const { return _activeImage; }
    void setActiveImage(const QvSkinImage &image) { _activeImage = image; }
    [[nodiscard]] const QvSkinImage &inActiveImage() const { return _inactiveImage; }
    void setInActiveImage(const QvSkinImage &image) { _inactiveImage = image; }
    [[nodiscard]] const QvSkinImage &disableImage() const { return _disableImage; }
    void setDisableImage(const QvSkinImage &image) { _disableImage = image; }

    [[nodiscard]] bool isValid() const { return _isValid; }
    void setIsValid(bool valid) { _isValid = valid; }
    // Also redraws the control.
    void setEnabled(bool enabled);

    // The wide image and the marker for the state.
    [[nodiscard]] const QvSkinImage &wideImage() const;
    [[nodiscard]] const QvSkinImage &markerImage() const;

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QColor interiorColor() const override;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QRectF imageRectForBounds(const QRectF &bounds) const override { return bounds; }

    [[nodiscard]] QImage composite(const QRectF &frame) const;

private:
    QvSkinImage _radioOn;
    QvSkinImage _radioOff;
    QvSkinImage _radioDisabled;
    QvSkinImage _activeImage;
    QvSkinImage _inactiveImage;
    QvSkinImage _disableImage;
    bool _isValid = true;
};
