#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvButtonCell)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvButtonCell::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = standard();
        look.normalImage = panel("button");
        look.pressedImage = pressed("button_ON");
        look.disabled = QvPushButtonLook::Disabled::Full;
        return look;
    }();
    return classLook;
}
