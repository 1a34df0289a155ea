#pragma once
// The menu item of the large pop-up: it creates its row view, a
// QvPopUpMenuItemViewCustomBig 140 by 34, and keeps it. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpMenuItemViewCustomBig.h"

class QvPopUpMenuItemCustomBig : public QvPopUpFlavourItem<QvPopUpMenuItemViewCustomBig>
{
public:
    // From a nib: the view shows "item" until a title is set.
    QvPopUpMenuItemCustomBig();
    explicit QvPopUpMenuItemCustomBig(const QString &title);
    ~QvPopUpMenuItemCustomBig() override;
};
