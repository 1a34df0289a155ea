#pragma once
// The check box cell that the skinned lists share: a switch without bezel
// whose state image ("checkedCheckbox.png" / "uncheckCheckbox.png", any
// state but off showing the checked one) stands 35 points right of its
// place, its title at (x + 13, y - 3) in grey DINPro-Light 12, enabled or
// not. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

class QvTableCheckboxCell : public QvPlainButtonCell
{
public:
    QvTableCheckboxCell();

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QColor textInteriorColor() const;
    [[nodiscard]] QvTextAttributes textAttributes() const override;

    static constexpr qreal kImageRight = 35;
};
