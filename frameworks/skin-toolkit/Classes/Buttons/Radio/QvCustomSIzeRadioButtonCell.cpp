#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCustomSIzeRadioButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvCustomSIzeRadioButtonCell)

using namespace QvToggleLooks;

const QvToggleLook &QvCustomSIzeRadioButtonCell::look() const
{
    static const QvToggleLook classLook = [] {
        QvToggleLook look = radio("radioOn.png", "radioOff.png");
        look.imageFrameChange = QRectF(0, 12.0, 0, 0);
        look.titleOffset = QPointF(0, 12.0);
        look.imageRectIsBounds = true;
        look.disabled.kind = QvToggleDisabledLook::Kind::Overlay;
        return look;
    }();
    return classLook;
}
