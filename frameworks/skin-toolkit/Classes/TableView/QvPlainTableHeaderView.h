#pragma once
// The platform's table header view: a QHeaderView that draws its table's
// header cells, one over each column, and reports a click on a column to the
// table (which asks its delegate whether the column may be selected). Its
// frame is its geometry; a scroll view shows it above the rows. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <QHeaderView>
#include <QPointer>

class QvPlainTableView;

class QvPlainTableHeaderView : public QHeaderView, public QvNibObject
{
    Q_OBJECT

public:
    explicit QvPlainTableHeaderView(QWidget *parent = nullptr);
    ~QvPlainTableHeaderView() override;

    void initWithFrame(const QRectF &frame);
    [[nodiscard]] QRectF frame() const { return QRectF(geometry()); }

    [[nodiscard]] QvPlainTableView *tableView() const { return _tableView; }
    void setTableView(QvPlainTableView *tableView) { _tableView = tableView; }
    // The column's part of the header, in the header's coordinates.
    [[nodiscard]] QRectF headerRectOfColumn(int column) const;

    // Every column's header cell over its part.
    virtual void drawRect(QPainter &painter, const QRectF &dirtyRect);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QvPlainTableView> _tableView;
};
