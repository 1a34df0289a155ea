#pragma once
// The drawing every checkbox and radio button cell shares: the button
// cell's switch or radio layout, with the class's state image (any state
// but off shows the on image, so mixed draws as checked), its title in a
// toolkit face in a colour that only the enabled state changes, and its
// disabled look. Each class only gives its QvToggleLook. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLook.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

class QvToggleButtonCell : public QvPlainButtonCell
{
public:
    explicit QvToggleButtonCell(ButtonType type);

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    // The title colour: the class's enabled or disabled one.
    [[nodiscard]] QColor textInteriorColor() const;
    [[nodiscard]] QColor interiorColor() const override { return textInteriorColor(); }
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QRectF imageRectForBounds(const QRectF &bounds) const override;

    // The rectangle the disabled look draws its title into, for the frame
    // the cell was drawn in.
    [[nodiscard]] QRectF disabledTitleRect(const QRectF &frame) const;

    // The side of a state image that is missing and drawn at its own size.
    static constexpr qreal kFallbackImageSide = 16.0;

    [[nodiscard]] bool showsFocusRing() const { return _showsFocusRing; }
    void setShowsFocusRing(bool shows) { _showsFocusRing = shows; }

protected:
    [[nodiscard]] virtual const QvToggleLook &look() const = 0;

private:
    void drawDisabled(QPainter &painter, const QRectF &frame);

    bool _showsFocusRing = true;
};
