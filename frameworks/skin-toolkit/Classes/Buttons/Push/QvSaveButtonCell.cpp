#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSaveButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSaveButtonCell)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvSaveButtonCell::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = standard();
        look.normalImage = panel("save_button_image");
        look.pressedImage = pressed("save_button_image");
        look.face = QStringLiteral("DINPro-Light");
        look.fontSize = 12.0;
        look.disabledColor = QvSkinColors::calibratedWhite(0.0f, 0.8f);
        return look;
    }();
    return classLook;
}
