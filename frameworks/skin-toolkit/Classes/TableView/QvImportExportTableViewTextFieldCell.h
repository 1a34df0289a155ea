#pragma once
// The import/export list's text cell: not editable, its text moved by its
// drawing location, and a divider line along its bottom edge where asked.
// Made with init its text sits 3 points down; from a title or a nib it
// does not move. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableAttributedTextCell.h"

class QvImportExportTableViewTextFieldCell : public QvTableAttributedTextCell
{
public:
    QvImportExportTableViewTextFieldCell();

    QvImportExportTableViewTextFieldCell &initTextCell(const QString &title);
    void initWithCoder(const QVariantMap &values) override;

    void setImportExportTextAttributes(std::optional<QvTableTextAttributes> attributes)
    {
        setTableTextAttributes(std::move(attributes));
    }
    [[nodiscard]] QPointF drawingLocation() const { return _drawingLocation; }
    void setDrawingLocation(QPointF location);
    [[nodiscard]] bool shouldDrawDivider() const { return _shouldDrawDivider; }
    void setShouldDrawDivider(bool draws) { _shouldDrawDivider = draws; }

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QRectF drawingRectForBounds(const QRectF &bounds) const override;

private:
    QPointF _drawingLocation {0, 3};
    bool _shouldDrawDivider = false;
};
