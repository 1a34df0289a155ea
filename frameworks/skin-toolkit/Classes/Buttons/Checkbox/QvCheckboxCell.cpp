#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvCheckboxCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvCheckboxCell)

using namespace QvToggleLooks;

const QvToggleLook &QvCheckboxCell::look() const
{
    static const QvToggleLook classLook = [] {
        QvToggleLook look = checkbox("checkedCheckbox.png", "uncheckCheckbox.png");
        look.titleOffset = QPointF(25.0, -2.0);
        look.disabled.kind = QvToggleDisabledLook::Kind::DarkTitleAndShade;
        look.disabled.titleOffset = QPointF(24.0, -1.5);
        return look;
    }();
    return classLook;
}
