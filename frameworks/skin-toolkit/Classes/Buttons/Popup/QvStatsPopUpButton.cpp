#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopUpButton.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvStatsPopUpButton)

QvStatsPopUpButton::QvStatsPopUpButton(QWidget *parent)
    : QvTitledPopUpButton(parent)
{
}

QvStatsPopUpButton::~QvStatsPopUpButton() = default;

qreal QvStatsPopUpButton::heightFor(qreal asked) const
{
    return asked - QvPopUpLook::frameHeightLoss;
}
