#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportScrollView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvImportExportScrollView)
