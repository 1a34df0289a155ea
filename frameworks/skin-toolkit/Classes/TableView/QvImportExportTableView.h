#pragma once
// The list of the settings import and export dialog: transparent, header
// cells and identifiers from the column titles, an "EXPORT" check box
// column, left-aligned grey text columns, no selection colour. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"

class QvImportExportTableView : public QvPlainTableView
{
    Q_OBJECT

public:
    using QvPlainTableView::QvPlainTableView;

    void initWithCoder(const QVariantMap &values) override;
    [[nodiscard]] std::optional<QColor> highlightColorForCell(QvCell *cell) const override;
};
