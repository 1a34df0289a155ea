#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCellWithImage.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvButtonCellWithImage)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvButtonCellWithImage::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = standard();
        look.normalImage = panel("button");
        look.pressedImage = pressed("button_ON");
        look.font = QvPushButtonLook::Font::CellSize;
        look.enabledColor = QvSkinColors::whiteColor();
        look.titleOffset = QPointF(0, -3.0);
        look.disabled = QvPushButtonLook::Disabled::None;
        return look;
    }();
    return classLook;
}
