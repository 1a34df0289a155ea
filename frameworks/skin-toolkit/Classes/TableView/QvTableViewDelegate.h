#pragma once
// What a cell-based table asks of its delegate: a cell of its own for a
// row, a last look at a cell before it draws, row heights, and whether a
// row, column or cell may be selected or focused. Every method is optional
// (respondsToSelector). Not owned by the table; main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QvCell;
class QvPlainTableView;
class QvTableColumn;

class QvTableViewDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;

    // A cell for that row instead of the column's (not owned; the delegate
    // keeps it alive); null keeps the column's.
    virtual QvCell *tableViewDataCellForTableColumnRow(QvPlainTableView *tableView, QvTableColumn *column, int row)
    {
        (void)tableView, (void)column, (void)row;
        return nullptr;
    }
    virtual void tableViewWillDisplayCellForTableColumnRow(QvPlainTableView *tableView, QvCell *cell,
                                                           QvTableColumn *column, int row)
    {
        (void)tableView, (void)cell, (void)column, (void)row;
    }
    virtual qreal tableViewHeightOfRow(QvPlainTableView *tableView, int row) { (void)tableView, (void)row; return 0; }
    // May read the table's currentEventLocation().
    virtual bool tableViewShouldSelectRow(QvPlainTableView *tableView, int row) { (void)tableView, (void)row; return true; }
    virtual bool tableViewShouldSelectTableColumn(QvPlainTableView *tableView, QvTableColumn *column)
    {
        (void)tableView, (void)column;
        return true;
    }
    virtual bool tableViewShouldFocusCellAtColumnRow(QvPlainTableView *tableView, QvCell *cell, int column, int row)
    {
        (void)tableView, (void)cell, (void)column, (void)row;
        return true;
    }
};
