#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvRadioButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvRadioButtonCell)

using namespace QvToggleLooks;

const QvToggleLook &QvRadioButtonCell::look() const
{
    static const QvToggleLook classLook = [] {
        QvToggleLook look = radio("radioOn.png", "radioOff.png");
        look.disabledOnImage = QvSkinImage::imageResource(QStringLiteral("radioOnDisabled.png"), QvImageRole::SelectedDisabledRadioDot);
        look.disabledOffImage = QvSkinImage::imageResource(QStringLiteral("radioOffDisabled.png"), QvImageRole::DisabledRadioDot);
        look.disabled.kind = QvToggleDisabledLook::Kind::Title;
        look.disabled.titleOffset = QPointF(19.0, 3.0);
        look.disabled.lowerTitles = {QStringLiteral("QUORVIK MATS"), QStringLiteral("OTHERS")};
        look.disabled.lowerTitleOffset = QPointF(19.0, 13.0);
        return look;
    }();
    return classLook;
}
