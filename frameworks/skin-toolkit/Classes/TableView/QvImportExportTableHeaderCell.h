#pragma once
// The import/export list's header cell: its attributes over the platform's,
// only its text drawn. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableAttributedHeaderCell.h"

class QvImportExportTableHeaderCell : public QvTableAttributedHeaderCell
{
public:
    using QvTableAttributedHeaderCell::QvTableAttributedHeaderCell;

    void setImportExportTextAttributes(std::optional<QvTableTextAttributes> attributes)
    {
        setTableTextAttributes(std::move(attributes));
    }
};
