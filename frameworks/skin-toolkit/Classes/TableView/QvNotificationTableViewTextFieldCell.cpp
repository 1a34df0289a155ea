#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableViewTextFieldCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNotificationTableViewTextFieldCell)

QvNotificationTableViewTextFieldCell::QvNotificationTableViewTextFieldCell()
{
    setEditable(false);
    setVerticalCentering(true);
}
