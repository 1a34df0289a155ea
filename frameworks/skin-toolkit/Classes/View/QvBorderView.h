#pragma once
// A plain view with a 1-point outline in white 0.8 at alpha 0.8 around the
// drawn rectangle. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvBorderView : public QvView
{
    Q_OBJECT

public:
    explicit QvBorderView(QWidget *parent = nullptr);
    ~QvBorderView() override;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
};
