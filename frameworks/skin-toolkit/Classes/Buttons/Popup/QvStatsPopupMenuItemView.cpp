#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopupMenuItemView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButtonCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvStatsPopupMenuItemView)

namespace {

bool statsPopupMenuItemViewOwnsAsFlavour(const QvPlainPopUpButtonCell *owner)
{
    return dynamic_cast<const QvStatsPopUpButtonCell *>(owner) != nullptr;
}

bool statsPopupMenuItemViewRebuildsAfterChoice(const QvPlainPopUpButtonCell *owner)
{
    return owner->pullsDown()
        && (statsPopupMenuItemViewOwnsAsFlavour(owner) || dynamic_cast<const QvLoginPopUpButtonCell *>(owner)
            || dynamic_cast<const QvPopUpButtonOnButtonCell *>(owner));
}

const QvLargeRowFlavour &statsPopupMenuItemViewFlavour()
{
    static const QvPopUpFlavourLook::QvLargeRowLook look = QvPopUpFlavourLook::statsRows();
    static const QvSkinImage arrow = QvSkinImage::imageResource(QStringLiteral("arrwDwn_Hover_x1.png"), QvImageRole::RightChevron);
    static const QvSkinImage checkmark = QvSkinImage::imageResource(QStringLiteral("white_checkmark.png"), QvImageRole::Tick);
    static const QvLargeRowFlavour shared {look, arrow, checkmark, statsPopupMenuItemViewOwnsAsFlavour, statsPopupMenuItemViewRebuildsAfterChoice};
    return shared;
}

} // namespace

QvStatsPopupMenuItemView::QvStatsPopupMenuItemView(QWidget *parent)
    : QvLargeRowView(statsPopupMenuItemViewFlavour(), parent)
{
}

QvStatsPopupMenuItemView::~QvStatsPopupMenuItemView() = default;
