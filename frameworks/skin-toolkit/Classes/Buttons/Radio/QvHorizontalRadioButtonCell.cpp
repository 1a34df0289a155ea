#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvHorizontalRadioButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvHorizontalRadioButtonCell)

using namespace QvToggleLooks;

const QvToggleLook &QvHorizontalRadioButtonCell::look() const
{
    static const QvToggleLook classLook = [] {
        QvToggleLook look = radio20("radioBtnDef_20x20.png", "radioBtnUnslctd_20x20.png");
        look.fontSize = 11.0;
        look.enabledColor = QvSkinColors::calibratedWhite(0.5f, 1.0f);
        look.disabled.kind = QvToggleDisabledLook::Kind::Title;
        look.disabled.fontSize = 11.0;
        look.disabled.titleOffset = QPointF(19.0, 10.0);
        return look;
    }();
    return classLook;
}
