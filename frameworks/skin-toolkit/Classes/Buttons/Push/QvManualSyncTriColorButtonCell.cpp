#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvManualSyncTriColorButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvManualSyncTriColorButtonCell)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvManualSyncTriColorButtonCell::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = standard();
        look.normalImage = panel("SyncTriColorBtN");
        look.pressedImage = pressed("SyncBtn_ON");
        look.disabledImage = QvSkinImage::imageNamed(QStringLiteral("SyncBtn_Disable"), QvImageRole::DisabledOverlay);
        look.bezel = QvPushButtonLook::Bezel::SyncImages;
        look.disabled = QvPushButtonLook::Disabled::Image;
        return look;
    }();
    return classLook;
}
