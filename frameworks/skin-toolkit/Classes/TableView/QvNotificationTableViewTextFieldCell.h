#pragma once
// The text cell of the notification and warranty lists: not editable,
// centred vertically, drawn with its notification attributes over the
// platform's. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableAttributedTextCell.h"

class QvNotificationTableViewTextFieldCell : public QvTableAttributedTextCell
{
public:
    QvNotificationTableViewTextFieldCell();

    void setNotificationTextAttributes(std::optional<QvTableTextAttributes> attributes)
    {
        setTableTextAttributes(std::move(attributes));
    }
};
