#pragma once
// The balloon behind an effect preview: a top cap, a stretched middle and a
// bottom cap drawn over the whole view. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvPrismelHoverPopupView : public QvView
{
    Q_OBJECT

public:
    explicit QvPrismelHoverPopupView(QWidget *parent = nullptr);
    ~QvPrismelHoverPopupView() override;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
};
