#include "frameworks/skin-toolkit/Classes/TableView/QvWowTableView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvWowTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvWowTableView)

void QvWowTableView::initWithCoder(const QVariantMap &values)
{
    QvPlainTableView::initWithCoder(values);
    setBackgroundColor(QvSkinColors::blackColor());
    setFocusRingType(QvFocusRingType::None);
    for (int column = 0; column < numberOfColumns(); ++column) {
        auto cell = std::make_unique<QvWowTableViewTextFieldCell>();
        QvTableTextAttributes attributes;
        attributes.foreground = QvSkinColors::grayColor();
        attributes.font = QvFont::getDefaultRegularFont(10);
        cell->setWowTextAttributes(attributes);
        tableColumnAt(column)->setDataCell(std::move(cell));
    }
}

std::optional<QColor> QvWowTableView::highlightColorForCell(QvCell *) const
{
    return std::nullopt;
}
