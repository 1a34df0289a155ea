#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableCheckboxCell.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvTableDrawing.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvImportExportTableCheckboxCell)

void QvImportExportTableCheckboxCell::setShouldDrawCheckbox(bool draws)
{
    _shouldDrawCheckbox = draws;
    setNeedsDisplay();
}

void QvImportExportTableCheckboxCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    if (!_shouldDrawCheckbox)
        QvTableDrawing::drawDivider(painter, QPointF(frame.x() + kImageRight, frame.y() + frame.height() - 1), frame.right());
    QvTableCheckboxCell::drawWithFrame(painter, frame, view);
}

void QvImportExportTableCheckboxCell::drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view)
{
    if (_shouldDrawCheckbox)
        QvTableCheckboxCell::drawImage(painter, image, frame, view);
}
