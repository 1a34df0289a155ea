#pragma once
// The drawing that every skinned push button cell shares: a stretched bezel
// image (or its flat fallback), the cell's own image, the title in a toolkit
// face and the class's colours, and a disabled look. Each cell class only
// gives its QvPushButtonLook. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLook.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

class QvSkinnedButtonCell : public QvPlainButtonCell
{
public:
    QvSkinnedButtonCell();

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QColor interiorColor() const override;
    [[nodiscard]] QRectF titleRectForBounds(const QRectF &bounds) const override;

    // The push buttons' inset of the disabled look.
    static constexpr qreal kDisabledInset = 5.0;

protected:
    [[nodiscard]] virtual const QvPushButtonLook &look() const = 0;

private:
    void drawDisabled(QPainter &painter, const QRectF &frame);
};
