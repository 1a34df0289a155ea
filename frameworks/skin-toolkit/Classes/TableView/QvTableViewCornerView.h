#pragma once
// The dark tables' corner view: it copies clear over its area, so the
// corner stays transparent. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvTableViewCornerView : public QvView
{
    Q_OBJECT

public:
    using QvView::QvView;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
};
