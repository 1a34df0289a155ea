#pragma once
// The warranty list: a notification table styled once more, with a
// "REGISTER" button column ("ACTION"), left-aligned text columns and a header
// 40 points taller than the nib's; a "STATUS" button cell that the delegate
// supplies for a row is drawn and clicked within 110 points. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableView.h"

class QvWarrantyTableView : public QvNotificationTableView
{
    Q_OBJECT

public:
    using QvNotificationTableView::QvNotificationTableView;

    void initWithCoder(const QVariantMap &values) override;
    [[nodiscard]] QRectF frameOfCellAtColumn(int column, int row) const override;

    static constexpr qreal kStatusButtonWidth = 110;
};
