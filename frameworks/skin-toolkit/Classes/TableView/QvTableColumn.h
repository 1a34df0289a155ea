#pragma once
// One column of a cell-based table: its identifier, width, header cell (whose
// title is the column's title) and data cell. The data cell is one cell for
// every row: the table sets its value and state before drawing each row.
// Owned by its table; main thread.

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

#include <memory>

class QvTableColumn
{
public:
    explicit QvTableColumn(QString identifier = {}, qreal width = kDefaultWidth);

    [[nodiscard]] const QString &identifier() const { return _identifier; }
    void setIdentifier(const QString &identifier) { _identifier = identifier; }
    [[nodiscard]] qreal width() const { return _width; }
    void setWidth(qreal width) { _width = width; }

    [[nodiscard]] QvCell *headerCell() const { return _headerCell.get(); }
    // Null keeps the current cell.
    void setHeaderCell(std::unique_ptr<QvCell> cell);
    [[nodiscard]] QvCell *dataCell() const { return _dataCell.get(); }
    void setDataCell(std::unique_ptr<QvCell> cell);
    // The header cell's title.
    [[nodiscard]] QString title() const;

    static constexpr qreal kDefaultWidth = 100;

private:
    QString _identifier;
    qreal _width;
    std::unique_ptr<QvCell> _headerCell;
    std::unique_ptr<QvCell> _dataCell;
};
