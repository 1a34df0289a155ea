#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvWithSystemFontButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvWithSystemFontButtonCell)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvWithSystemFontButtonCell::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = standard();
        look.normalImage = panel("button");
        look.pressedImage = pressed("button_ON");
        look.font = QvPushButtonLook::Font::Keep;
        return look;
    }();
    return classLook;
}
