#pragma once
// The hover matrix's composite radio cell: a number, a circle and a wide box
// drawn into one image of the matrix's cell size, in the on look while on or
// while the pointer is over its row (in a QvMatrixAdvanced); a red "*" while
// not valid; a dark oval and grey number and title while disabled. Outside a
// matrix it takes its frame's size. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

class QvRadioButtonAdvancedCell : public QvPlainButtonCell
{
public:
    // Missing circle and box images are drawn this size (the box as wide as
    // the layout gives it).
    static constexpr QSizeF kFallbackCircle {28.0, 28.0};
    static constexpr double kFallbackBoxHeight = 28.0;

    QvRadioButtonAdvancedCell();

    [[nodiscard]] bool isValid() const { return _isValid; }
    void setIsValid(bool valid) { _isValid = valid; }
    // Also redraws the control.
    void setEnabled(bool enabled);

    // In a QvMatrixAdvanced whose hovered row holds this cell.
    [[nodiscard]] bool isHovered() const;
    // Where the tag's number goes in the composite, from its lower left.
    [[nodiscard]] QPointF numberPoint() const;

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QColor interiorColor() const override;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QRectF imageRectForBounds(const QRectF &bounds) const override { return bounds; }

    // The composite for a frame (the image the cell hands on).
    [[nodiscard]] QImage composite(const QRectF &frame) const;

private:
    bool _isValid = true;
};
