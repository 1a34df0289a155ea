#include "frameworks/skin-toolkit/Classes/TableView/QvTableView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvTableHeaderView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewCornerView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTableView)

QvTableView::QvTableView(QWidget *parent)
    : QvPlainTableView(parent)
{
}

void QvTableView::initWithCoder(const QVariantMap &values)
{
    QvPlainTableView::initWithCoder(values);
    setBackgroundColor(QvSkinColors::blackColor());
    setFocusRingType(QvFocusRingType::None);
    for (int column = 0; column < numberOfColumns(); ++column)
        tableColumnAt(column)->setDataCell(std::make_unique<QvTableViewTextFieldCell>());
    replaceHeaderViewKeepingFrame(std::make_unique<QvTableHeaderView>());
    replaceCornerViewKeepingFrame(std::make_unique<QvTableViewCornerView>());
}

std::optional<QColor> QvTableView::highlightColorForCell(QvCell *) const
{
    return std::nullopt;
}
