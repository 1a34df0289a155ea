#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvSmallLabelCheckboxCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSmallLabelCheckboxCell)

using namespace QvToggleLooks;

const QvToggleLook &QvSmallLabelCheckboxCell::look() const
{
    static const QvToggleLook classLook = [] {
        QvToggleLook look = checkbox("checkedCheckbox.png", "uncheckCheckbox.png");
        look.face = QStringLiteral("DINPro-Light");
        look.fontSize = 9.0;
        look.disabledColor = QvSkinColors::enabledText();
        look.titleOffset = QPointF(25.0, -1.0);
        return look;
    }();
    return classLook;
}
