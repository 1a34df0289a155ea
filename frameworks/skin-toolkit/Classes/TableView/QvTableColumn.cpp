#include "frameworks/skin-toolkit/Classes/TableView/QvTableColumn.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

QvTableColumn::QvTableColumn(QString identifier, qreal width)
    : _identifier(std::move(identifier))
    , _width(width)
    , _headerCell(std::make_unique<QvPlainTextFieldCell>())
    , _dataCell(std::make_unique<QvPlainTextFieldCell>())
{
    // The platform's data cell edits in place; its header cell has a light face.
    static_cast<QvPlainTextFieldCell *>(_dataCell.get())->setEditable(true);
    auto *header = static_cast<QvPlainTextFieldCell *>(_headerCell.get());
    header->setDrawsBackground(true);
    header->setBackgroundColor(QvSkinColors::lightGrayColor());
}

void QvTableColumn::setHeaderCell(std::unique_ptr<QvCell> cell)
{
    if (cell)
        _headerCell = std::move(cell);
}

void QvTableColumn::setDataCell(std::unique_ptr<QvCell> cell)
{
    if (cell)
        _dataCell = std::move(cell);
}

QString QvTableColumn::title() const
{
    return _headerCell ? _headerCell->title() : QString();
}
