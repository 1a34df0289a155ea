#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewCellController.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTableViewCellController)
