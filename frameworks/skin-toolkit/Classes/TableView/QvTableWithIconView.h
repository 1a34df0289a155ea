#pragma once
// A list with a 15-point icon in front of each title: black, rows 30, green
// (0, 150, 0) behind the selected row and the cell being edited; a first
// click in an inactive window acts and makes the window key. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"

class QvTableWithIconView : public QvPlainTableView
{
    Q_OBJECT

public:
    using QvPlainTableView::QvPlainTableView;

    void initWithCoder(const QVariantMap &values) override;
    [[nodiscard]] std::optional<QColor> highlightColorForCell(QvCell *cell) const override;
    [[nodiscard]] bool acceptsFirstMouse() const override { return true; }
    void mouseDown(QMouseEvent *event) override;
    QRectF drawEditingRectWhileCurrentlyEditing(QPainter &painter, bool editing) override;

    static constexpr qreal kRowHeight = 30;
};
