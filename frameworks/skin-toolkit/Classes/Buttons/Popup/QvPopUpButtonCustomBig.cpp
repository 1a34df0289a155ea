#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCustomBig.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopUpButtonCustomBig)

QvPopUpButtonCustomBig::QvPopUpButtonCustomBig(QWidget *parent)
    : QvTitledPopUpButton(parent)
{
}

QvPopUpButtonCustomBig::~QvPopUpButtonCustomBig() = default;

qreal QvPopUpButtonCustomBig::heightFor(qreal asked) const
{
    return asked + QvPopUpFlavourLook::Large::frameHeightGain;
}
