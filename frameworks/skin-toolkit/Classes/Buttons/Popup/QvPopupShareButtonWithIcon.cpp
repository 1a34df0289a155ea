#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupShareButtonWithIcon.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupShareButtonWithIcon)

QvPopupShareButtonWithIcon::QvPopupShareButtonWithIcon(QWidget *parent)
    : QvIconPopUpButton(parent)
{
}

QvPopupShareButtonWithIcon::~QvPopupShareButtonWithIcon() = default;

qreal QvPopupShareButtonWithIcon::heightFor(qreal) const
{
    return QvPopUpFlavourLook::shareFrameHeight;
}
