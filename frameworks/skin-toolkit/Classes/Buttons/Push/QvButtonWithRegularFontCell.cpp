#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonWithRegularFontCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvButtonWithRegularFontCell)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvButtonWithRegularFontCell::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = standard();
        look.normalImage = panel("button");
        look.pressedImage = pressed("button_ON");
        look.font = QvPushButtonLook::Font::CellSize;
        return look;
    }();
    return classLook;
}
