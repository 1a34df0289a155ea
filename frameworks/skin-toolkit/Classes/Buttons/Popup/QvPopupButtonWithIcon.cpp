#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonWithIcon.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupButtonWithIcon)

QvPopupButtonWithIcon::QvPopupButtonWithIcon(QWidget *parent)
    : QvIconPopUpButton(parent)
{
}

QvPopupButtonWithIcon::~QvPopupButtonWithIcon() = default;

qreal QvPopupButtonWithIcon::heightFor(qreal) const
{
    return QvPopUpFlavourLook::iconFrameHeight;
}
