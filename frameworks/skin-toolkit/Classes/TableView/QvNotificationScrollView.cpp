#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationScrollView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNotificationScrollView)
