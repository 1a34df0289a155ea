#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableCheckboxCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNotificationTableCheckboxCell)
