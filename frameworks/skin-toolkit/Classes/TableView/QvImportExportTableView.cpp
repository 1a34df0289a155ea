#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableCheckboxCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableHeaderCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewCornerView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvImportExportTableView)

void QvImportExportTableView::initWithCoder(const QVariantMap &values)
{
    QvPlainTableView::initWithCoder(values);
    setBackgroundColor(QvSkinColors::calibratedWhite(0.0f, 0.0f));
    setFocusRingType(QvFocusRingType::None);
    for (int index = 0; index < numberOfColumns(); ++index) {
        QvTableColumn *column = tableColumnAt(index);
        const QString title = column->title();
        auto header = std::make_unique<QvImportExportTableHeaderCell>();
        header->initTextCell(title);
        header->setImportExportTextAttributes(QvTableTextAttributes::regular(Qt::AlignLeft, QvSkinColors::lightText(), 13));
        column->setHeaderCell(std::move(header));
        column->setIdentifier(title);
        if (title == QLatin1String("EXPORT")) {
            auto checkbox = std::make_unique<QvImportExportTableCheckboxCell>();
            checkbox->initTextCell(QString());
            checkbox->setButtonType(QvPlainButtonCell::ButtonType::Switch);
            column->setDataCell(std::move(checkbox));
        } else {
            auto text = std::make_unique<QvImportExportTableViewTextFieldCell>();
            text->setImportExportTextAttributes(QvTableTextAttributes::regular(Qt::AlignLeft, QvSkinColors::grayColor(), 12));
            column->setDataCell(std::move(text));
        }
    }
    replaceCornerViewKeepingFrame(std::make_unique<QvTableViewCornerView>());
}

std::optional<QColor> QvImportExportTableView::highlightColorForCell(QvCell *) const
{
    return std::nullopt;
}
