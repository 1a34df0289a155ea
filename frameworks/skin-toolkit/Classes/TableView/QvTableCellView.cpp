#include "frameworks/skin-toolkit/Classes/TableView/QvTableCellView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTableCellView)
