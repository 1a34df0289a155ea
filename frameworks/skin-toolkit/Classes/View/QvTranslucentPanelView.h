#pragma once
// The on-screen-display panels' common drawing: a rounded rectangle over
// the view's bounds in white at a given alpha, with given corner radii.
// Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvTranslucentPanelView : public QvView
{
    Q_OBJECT

public:
    QvTranslucentPanelView(double radiusX, double radiusY, double whiteAlpha, QWidget *parent = nullptr);
    ~QvTranslucentPanelView() override;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    double _radiusX;
    double _radiusY;
    double _whiteAlpha;
};
