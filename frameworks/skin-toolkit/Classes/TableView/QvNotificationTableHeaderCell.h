#pragma once
// The header cell of the notification and warranty lists: its text 10
// points down, and 17 points right for "PRODUCT", drawn with its header
// attributes over the platform's. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableAttributedHeaderCell.h"

class QvNotificationTableHeaderCell : public QvTableAttributedHeaderCell
{
public:
    using QvTableAttributedHeaderCell::QvTableAttributedHeaderCell;

    void setNotificationHeaderTextAttributes(std::optional<QvTableTextAttributes> attributes)
    {
        setTableTextAttributes(std::move(attributes));
    }

    [[nodiscard]] QRectF drawingRectForBounds(const QRectF &bounds) const override;

    static constexpr qreal kTextDown = 10;
    static constexpr qreal kProductTextRight = 17;
};
