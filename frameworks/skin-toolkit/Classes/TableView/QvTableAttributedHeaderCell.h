#pragma once
// The header cell that the notification and import/export lists share: an
// attributed text cell that is editable when made with init and not when
// made from a title or a nib. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableAttributedTextCell.h"

class QvTableAttributedHeaderCell : public QvTableAttributedTextCell
{
public:
    QvTableAttributedHeaderCell();

    QvTableAttributedHeaderCell &initTextCell(const QString &title);
    void initWithCoder(const QVariantMap &values) override;
};
