#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCustomFontRadioButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvCustomFontRadioButtonCell)

using namespace QvToggleLooks;

const QvToggleLook &QvCustomFontRadioButtonCell::look() const
{
    static const QvToggleLook classLook = [] {
        QvToggleLook look = radio20("radioBtnDef_20x20.png", "radioBtnUnslctd_20x20.png");
        look.fontSize = 12.0;
        look.enabledColor = QvSkinColors::calibratedWhite(0.8f, 1.0f);
        look.disabled.kind = QvToggleDisabledLook::Kind::Title;
        look.disabled.fontSize = 12.0;
        look.disabled.titleOffset = QPointF(19.0, 4.0);
        look.disabled.titleWidth = 166.0;
        return look;
    }();
    return classLook;
}
