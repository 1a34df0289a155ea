#pragma once
// A panel showing the image "blackWithWhiteBorder" stretched over the drawn
// rectangle (where it is missing: black with a white 1-point outline). It
// takes the first click of an inactive window, and a click on it ends any
// text editing in its window and goes no further. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvBlackWithWhiteBorderView : public QvView
{
    Q_OBJECT

public:
    explicit QvBlackWithWhiteBorderView(QWidget *parent = nullptr);
    ~QvBlackWithWhiteBorderView() override;

    [[nodiscard]] bool acceptsFirstMouse() const { return true; }
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
