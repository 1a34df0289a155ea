#pragma once
// The tab view that is only a black backdrop for its selected item's view:
// no tabs, no border; a press still ends a text field's editing first.
// Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainTabView.h"

class QvBorderlessTabViewWithColoredBackground : public QvPlainTabView
{
    Q_OBJECT

public:
    explicit QvBorderlessTabViewWithColoredBackground(QWidget *parent = nullptr);
    ~QvBorderlessTabViewWithColoredBackground() override;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
    void mouseDown(QMouseEvent *event) override;
};
