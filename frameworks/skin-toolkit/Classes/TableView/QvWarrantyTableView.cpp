#include "frameworks/skin-toolkit/Classes/TableView/QvWarrantyTableView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableButtonCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewCornerView.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvWarrantyTableView)

namespace {

const QString kWarrantyTableViewDataCell = QStringLiteral("tableViewDataCellForTableColumnRow");
const QString kStatus = QStringLiteral("STATUS");

} // namespace

void QvWarrantyTableView::initWithCoder(const QVariantMap &values)
{
    QvNotificationTableView::initWithCoder(values);
    styleColumnsByTitle(Styling::Warranty);
    growHeaderView(kHeaderGrowth);
    replaceCornerViewKeepingFrame(std::make_unique<QvTableViewCornerView>());
}

QRectF QvWarrantyTableView::frameOfCellAtColumn(int column, int row) const
{
    QRectF frame = QvNotificationTableView::frameOfCellAtColumn(column, row);
    QvTableViewDelegate *tableDelegate = delegate();
    QvTableColumn *tableColumn = tableColumnAt(column);
    if (frame.isNull() || !tableColumn || !tableDelegate || !tableDelegate->respondsToSelector(kWarrantyTableViewDataCell))
        return frame;
    QvCell *cell = tableDelegate->tableViewDataCellForTableColumnRow(const_cast<QvWarrantyTableView *>(this),
                                                                    tableColumn, row);
    if (dynamic_cast<QvNotificationTableButtonCell *>(cell) && tableColumn->identifier() == kStatus)
        frame.setWidth(kStatusButtonWidth);
    return frame;
}
