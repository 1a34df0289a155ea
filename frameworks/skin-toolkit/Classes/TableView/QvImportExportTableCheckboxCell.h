#pragma once
// The import/export list's "EXPORT" check box: the shared table check box,
// or, where the row has nothing to export, no box and a divider from 35
// points along the bottom edge. Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTableCheckboxCell.h"

class QvImportExportTableCheckboxCell : public QvTableCheckboxCell
{
public:
    using QvTableCheckboxCell::QvTableCheckboxCell;

    [[nodiscard]] bool shouldDrawCheckbox() const { return _shouldDrawCheckbox; }
    void setShouldDrawCheckbox(bool draws);

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;

private:
    bool _shouldDrawCheckbox = true;
};
