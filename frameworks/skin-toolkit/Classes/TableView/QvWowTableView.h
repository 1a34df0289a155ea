#pragma once
// The game integration's add-on list: black, every column a grey
// DINPro-Regular 10 QvWowTableViewTextFieldCell, no selection colour.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"

class QvWowTableView : public QvPlainTableView
{
    Q_OBJECT

public:
    using QvPlainTableView::QvPlainTableView;

    void initWithCoder(const QVariantMap &values) override;
    [[nodiscard]] std::optional<QColor> highlightColorForCell(QvCell *cell) const override;
};
