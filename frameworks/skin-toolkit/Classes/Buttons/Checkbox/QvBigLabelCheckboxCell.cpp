#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvBigLabelCheckboxCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigLabelCheckboxCell)

using namespace QvToggleLooks;

const QvToggleLook &QvBigLabelCheckboxCell::look() const
{
    static const QvToggleLook classLook = [] {
        QvToggleLook look = checkbox("checkedCheckbox.png", "uncheckCheckbox.png");
        look.fontSize = 11.0;
        look.disabledColor = faintDisabled();
        look.titleOffset = QPointF(25.0, -3.0);
        look.disabled.kind = QvToggleDisabledLook::Kind::TitleAndShade;
        look.disabled.fontSize = 11.0;
        look.disabled.titleOffset = QPointF(25.0, 1.0);
        return look;
    }();
    return classLook;
}
