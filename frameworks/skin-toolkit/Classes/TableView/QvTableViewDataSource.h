#pragma once
// What a cell-based table asks of its data source: the number of rows, the
// value of a cell, and the new value of a cell that was edited or clicked
// (a check box's state). Every method is optional (respondsToSelector).
// Not owned by the table; main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

#include <QVariant>

class QvPlainTableView;
class QvTableColumn;

class QvTableViewDataSource : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;

    virtual int numberOfRowsInTableView(QvPlainTableView *tableView) { (void)tableView; return 0; }
    virtual QVariant tableViewObjectValueForTableColumnRow(QvPlainTableView *tableView, QvTableColumn *column, int row)
    {
        (void)tableView, (void)column, (void)row;
        return {};
    }
    virtual void tableViewSetObjectValueForTableColumnRow(QvPlainTableView *tableView, const QVariant &value,
                                                          QvTableColumn *column, int row)
    {
        (void)tableView, (void)value, (void)column, (void)row;
    }
};
