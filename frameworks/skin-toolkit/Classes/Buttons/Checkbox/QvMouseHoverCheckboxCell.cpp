#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvMouseHoverCheckboxCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMouseHoverCheckboxCell)

using namespace QvToggleLooks;

const QvToggleLook &QvMouseHoverCheckboxCell::look() const
{
    static const QvToggleLook classLook = [] {
        QvToggleLook look = checkbox("checkedbox.png", "uncheckedbox.png");
        look.fontSize = 11.0;
        look.disabledColor = faintDisabled();
        look.titleOffset = QPointF(25.0, -3.0);
        return look;
    }();
    return classLook;
}
