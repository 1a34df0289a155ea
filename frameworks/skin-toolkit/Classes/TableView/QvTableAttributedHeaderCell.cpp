#include "frameworks/skin-toolkit/Classes/TableView/QvTableAttributedHeaderCell.h"

QvTableAttributedHeaderCell::QvTableAttributedHeaderCell()
{
    setEditable(true);
}

QvTableAttributedHeaderCell &QvTableAttributedHeaderCell::initTextCell(const QString &title)
{
    QvTableAttributedTextCell::initTextCell(title);
    setEditable(false);
    return *this;
}

void QvTableAttributedHeaderCell::initWithCoder(const QVariantMap &values)
{
    QvTableAttributedTextCell::initWithCoder(values);
    setEditable(false);
}
