#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvManualSyncButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvManualSyncButtonCell)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvManualSyncButtonCell::look() const
{
    static const QvPushButtonLook classLook = sync("SyncBtn");
    return classLook;
}
