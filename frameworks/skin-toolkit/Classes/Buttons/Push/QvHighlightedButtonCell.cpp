#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHighlightedButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvHighlightedButtonCell)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvHighlightedButtonCell::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = standard();
        look.enabledColor = QvSkinColors::greenColor();
        look.highlightedColor = QvSkinColors::lightGrayColor();
        look.disabledColor = QvSkinColors::calibratedWhite(0.2f, 1.0f);
        look.bezel = QvPushButtonLook::Bezel::None;
        look.disabled = QvPushButtonLook::Disabled::None;
        return look;
    }();
    return classLook;
}
