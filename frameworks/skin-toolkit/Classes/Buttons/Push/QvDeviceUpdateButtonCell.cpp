#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvDeviceUpdateButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvDeviceUpdateButtonCell)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvDeviceUpdateButtonCell::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = standard();
        look.normalImage = panel("update_btn");
        look.pressedImage = pressed("update_btn_ON");
        return look;
    }();
    return classLook;
}
