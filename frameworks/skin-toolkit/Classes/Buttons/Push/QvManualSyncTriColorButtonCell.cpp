#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvManualSyncTriColorButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvManualSyncTriColorButtonCell)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvManualSyncTriColorButtonCell::look() const
{
    static const QvPushButtonLook classLook = sync("SyncTriColorBtN");
    return classLook;
}
