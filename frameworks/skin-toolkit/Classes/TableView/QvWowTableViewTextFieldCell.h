#pragma once
// The add-on list's text cell: not editable, its attributes over the
// platform's. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableAttributedTextCell.h"

class QvWowTableViewTextFieldCell : public QvTableAttributedTextCell
{
public:
    QvWowTableViewTextFieldCell();

    void setWowTextAttributes(std::optional<QvTableTextAttributes> attributes) { setTableTextAttributes(std::move(attributes)); }
};
