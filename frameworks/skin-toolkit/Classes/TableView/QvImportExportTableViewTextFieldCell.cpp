#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableViewTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvTableDrawing.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvImportExportTableViewTextFieldCell)

QvImportExportTableViewTextFieldCell::QvImportExportTableViewTextFieldCell()
{
    setEditable(false);
}

QvImportExportTableViewTextFieldCell &QvImportExportTableViewTextFieldCell::initTextCell(const QString &title)
{
    QvTableAttributedTextCell::initTextCell(title);
    _drawingLocation = QPointF();
    return *this;
}

void QvImportExportTableViewTextFieldCell::initWithCoder(const QVariantMap &values)
{
    QvTableAttributedTextCell::initWithCoder(values);
    setEditable(false);
    _drawingLocation = QPointF();
}

void QvImportExportTableViewTextFieldCell::setDrawingLocation(QPointF location)
{
    _drawingLocation = location;
    setNeedsDisplay();
}

void QvImportExportTableViewTextFieldCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    if (_shouldDrawDivider)
        QvTableDrawing::drawDivider(painter, QPointF(frame.x(), frame.y() + frame.height() - 1), frame.right());
    drawInteriorWithFrame(painter, frame, view);
}

QRectF QvImportExportTableViewTextFieldCell::drawingRectForBounds(const QRectF &bounds) const
{
    return QvTableAttributedTextCell::drawingRectForBounds(bounds).translated(_drawingLocation);
}
