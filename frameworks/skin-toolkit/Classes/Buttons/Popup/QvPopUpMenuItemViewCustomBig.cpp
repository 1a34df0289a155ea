#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpMenuItemViewCustomBig.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCustomBigCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButtonCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopUpMenuItemViewCustomBig)

namespace {

bool popUpMenuItemViewCustomBigOwnsAsFlavour(const QvPlainPopUpButtonCell *owner)
{
    return dynamic_cast<const QvPopUpButtonCustomBigCell *>(owner) != nullptr;
}

bool popUpMenuItemViewCustomBigRebuildsAfterChoice(const QvPlainPopUpButtonCell *owner)
{
    return owner->pullsDown()
        && (popUpMenuItemViewCustomBigOwnsAsFlavour(owner) || dynamic_cast<const QvLoginPopUpButtonCell *>(owner)
            || dynamic_cast<const QvPopUpButtonOnButtonCell *>(owner));
}

const QvLargeRowFlavour &popUpMenuItemViewCustomBigFlavour()
{
    static const QvPopUpFlavourLook::QvLargeRowLook look = QvPopUpFlavourLook::largeRows();
    static const QvSkinImage arrow = QvSkinImage::imageResource(QStringLiteral("arrwDwn_Hover_x1.png"), QvImageRole::RightChevron);
    static const QvSkinImage checkmark = QvSkinImage::imageResource(QStringLiteral("white_checkmark.png"), QvImageRole::Tick);
    static const QvLargeRowFlavour shared {look, arrow, checkmark, popUpMenuItemViewCustomBigOwnsAsFlavour, popUpMenuItemViewCustomBigRebuildsAfterChoice};
    return shared;
}

} // namespace

QvPopUpMenuItemViewCustomBig::QvPopUpMenuItemViewCustomBig(QWidget *parent)
    : QvLargeRowView(popUpMenuItemViewCustomBigFlavour(), parent)
{
}

QvPopUpMenuItemViewCustomBig::~QvPopUpMenuItemViewCustomBig() = default;
