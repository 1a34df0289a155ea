#pragma once
// A row that lights up under the pointer: a dark rounded background (device
// white 0.2, radius 3) only while hovered. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTrackingTableRowView.h"

class QvHoverTableRowView : public QvTrackingTableRowView
{
    Q_OBJECT

public:
    using QvTrackingTableRowView::QvTrackingTableRowView;

    void drawBackgroundInRect(QPainter &painter, const QRectF &dirtyRect) override;
};
