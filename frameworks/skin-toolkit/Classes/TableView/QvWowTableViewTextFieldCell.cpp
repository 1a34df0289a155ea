#include "frameworks/skin-toolkit/Classes/TableView/QvWowTableViewTextFieldCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvWowTableViewTextFieldCell)

QvWowTableViewTextFieldCell::QvWowTableViewTextFieldCell()
{
    setEditable(false);
}
