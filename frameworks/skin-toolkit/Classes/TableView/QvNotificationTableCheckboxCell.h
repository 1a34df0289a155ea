#pragma once
// The "UPDATE" check box of the notification list. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableCheckboxCell.h"

class QvNotificationTableCheckboxCell : public QvTableCheckboxCell
{
public:
    using QvTableCheckboxCell::QvTableCheckboxCell;
};
