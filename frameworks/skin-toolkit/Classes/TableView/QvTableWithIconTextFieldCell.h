#pragma once
// The text cell of the icon list: black (green while selected), its icon
// whole in a 15-point square at (x + 13, y + 6), the title 40 points in and
// 5 down in grey DINPro-Regular 11, white while selected unless its table
// has the focus in the key window. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvTableWithIconTextFieldCell : public QvPlainTextFieldCell
{
public:
    QvTableWithIconTextFieldCell();

    // An image without pixels or a name leaves the icon as it is.
    void setIconImage(const QvSkinImage &image);
    [[nodiscard]] const QvSkinImage &iconImage() const { return _iconImage; }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawMacroImage(QPainter &painter, const QRectF &frame) const;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;

    static constexpr qreal kIconSide = 15;

private:
    QvSkinImage _iconImage;
};
