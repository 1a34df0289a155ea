#pragma once
// The plain dark table: black, no focus ring, no selection colour; from a
// nib every column gets its own QvTableViewTextFieldCell and the header and
// corner views become skinned ones with the frames of the nib's (a zero
// frame where the nib has none). Made in code it keeps the platform's look.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"

class QvTableView : public QvPlainTableView
{
    Q_OBJECT

public:
    explicit QvTableView(QWidget *parent = nullptr);

    void initWithCoder(const QVariantMap &values) override;
    [[nodiscard]] std::optional<QColor> highlightColorForCell(QvCell *cell) const override;
};
