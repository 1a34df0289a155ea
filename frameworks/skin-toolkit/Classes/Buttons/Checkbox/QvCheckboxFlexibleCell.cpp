#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvCheckboxFlexibleCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvCheckboxFlexibleCell)

using namespace QvToggleLooks;

const QvToggleLook &QvCheckboxFlexibleCell::look() const
{
    static const QvToggleLook classLook = [] {
        QvToggleLook look = checkbox("checkedCheckbox.png", "uncheckCheckbox.png");
        look.fontAtCellSize = true;
        look.disabledColor = QvSkinColors::enabledText();
        look.titleOffset = QPointF(25.0, -2.0);
        return look;
    }();
    return classLook;
}
