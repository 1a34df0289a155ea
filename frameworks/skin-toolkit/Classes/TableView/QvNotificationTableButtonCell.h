#pragma once
// The button cell of the notification and warranty lists: "update_btn"
// ("update_btn_ON" while pressed) 20 points high across the middle of the
// cell unless the cell has an image of its own, which then covers the
// frame (its alternate image while pressed); the title in green pressed,
// grey enabled, black at 0.6 disabled, DINPro-Regular 10; disabled, a black
// film at 0.6 inside a 5-point margin. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainButtonCell.h"

class QvNotificationTableButtonCell : public QvPlainButtonCell
{
public:
    QvNotificationTableButtonCell();

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QColor interiorColor() const override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;

    static constexpr qreal kBezelHeight = 20;
    static constexpr qreal kDisabledInset = 5;
};
