#pragma once
// The menu item of the statistics pop-up: it creates its row view, a
// QvStatsPopupMenuItemView 140 by 30, and keeps it. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopupMenuItemView.h"

class QvStatsPopupMenuItem : public QvPopUpFlavourItem<QvStatsPopupMenuItemView>
{
public:
    // From a nib: the view shows "item" until a title is set.
    QvStatsPopupMenuItem();
    explicit QvStatsPopupMenuItem(const QString &title);
    ~QvStatsPopupMenuItem() override;
};
