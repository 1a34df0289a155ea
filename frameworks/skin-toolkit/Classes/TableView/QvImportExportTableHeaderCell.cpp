#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableHeaderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvImportExportTableHeaderCell)
