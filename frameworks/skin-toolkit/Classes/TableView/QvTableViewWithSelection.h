#pragma once
// A selection list: clear, green (0, 150, 0) behind the selected row, its
// cell being edited framed by the "manual_surfacename_ring" image over a
// black fill, and a press below the rows ignored (the selection stays).
// Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"

class QvTableViewWithSelection : public QvPlainTableView
{
    Q_OBJECT

public:
    using QvPlainTableView::QvPlainTableView;

    void initWithCoder(const QVariantMap &values) override;
    [[nodiscard]] std::optional<QColor> highlightColorForCell(QvCell *cell) const override;
    QRectF drawEditingRectWhileCurrentlyEditing(QPainter &painter, bool editing) override;
    void mouseDown(QMouseEvent *event) override;
};
