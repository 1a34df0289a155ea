#pragma once
// The platform's push button cell: a bezel over the whole frame, then the
// cell's image stretched over the frame and its title centred over it. The
// skinned button cells derive from it. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

class QvPlainButtonCell : public QvCell
{
public:
    QvPlainButtonCell();

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] int bezelStyle() const { return _bezelStyle; }
    void setBezelStyle(int style) { _bezelStyle = style; }
    [[nodiscard]] int gradientType() const { return _gradientType; }
    void setGradientType(int type) { _gradientType = type; }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    // The platform's own bezel: the flat panel, outlined green while pressed.
    void drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

private:
    int _bezelStyle = 1;
    int _gradientType = 0;
};
