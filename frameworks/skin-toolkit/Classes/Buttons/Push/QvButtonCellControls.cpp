#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCellControls.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvButtonCellControls)

using namespace QvPushButtonLooks;

const QvPushButtonLook &QvButtonCellControls::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = standard();
        look.normalImage = panel("barbutton");
        look.pressedImage = pressed("barbutton");
        look.font = QvPushButtonLook::Font::CellSize;
        look.enabledColor = QvSkinColors::whiteColor();
        look.highlightedColor = QvSkinColors::whiteColor();
        look.disabledColor = QvSkinColors::calibratedWhite(0.5f, 0.5f);
        look.titleOffset = QPointF(0, -1.0);
        look.disabled = QvPushButtonLook::Disabled::ControlsPanel;
        return look;
    }();
    return classLook;
}
