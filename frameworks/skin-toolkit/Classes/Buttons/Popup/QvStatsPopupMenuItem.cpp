#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopupMenuItem.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvStatsPopupMenuItem)

namespace {
QRectF statsPopupMenuItemItemFrame()
{
    return QRectF(QPointF(), QvPopUpFlavourLook::statsRows().rowSize);
}
} // namespace

QvStatsPopupMenuItem::QvStatsPopupMenuItem()
{
    auto view = std::make_unique<QvStatsPopupMenuItemView>();
    view->initWithFrame(statsPopupMenuItemItemFrame());
    keepView(std::move(view));
}

QvStatsPopupMenuItem::QvStatsPopupMenuItem(const QString &title)
    : QvPopUpFlavourItem(title)
{
    auto view = std::make_unique<QvStatsPopupMenuItemView>();
    view->initWithFrameAndTitle(statsPopupMenuItemItemFrame(), title);
    keepView(std::move(view));
}

QvStatsPopupMenuItem::~QvStatsPopupMenuItem() = default;
