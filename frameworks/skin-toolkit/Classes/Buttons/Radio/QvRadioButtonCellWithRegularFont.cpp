#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvRadioButtonCellWithRegularFont.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvRadioButtonCellWithRegularFont)

using namespace QvToggleLooks;

QvRadioButtonCellWithRegularFont::QvRadioButtonCellWithRegularFont()
    : QvToggleButtonCell(ButtonType::Radio)
{
    setShowsFocusRing(false);
    setHighlightsBy(0);
}

const QvToggleLook &QvRadioButtonCellWithRegularFont::look() const
{
    static const QvToggleLook classLook = [] {
        QvToggleLook look = radio("radioOn.png", "radioOff.png");
        look.fontAtCellSize = true;
        look.disabled.kind = QvToggleDisabledLook::Kind::Title;
        look.disabled.inset = QSizeF(33.0, 13.0);
        look.disabled.fontSize = 11.0;
        look.disabled.titleOffset = QPointF(-13.0, 15.0);
        look.disabled.titleWidth = 166.0;
        return look;
    }();
    return classLook;
}
