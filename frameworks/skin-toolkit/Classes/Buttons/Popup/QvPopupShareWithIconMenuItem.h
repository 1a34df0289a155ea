#pragma once
// The menu item of the share pop-up: its mapping type (the share target)
// and its row view, a QvPopupShareWithIconMenuItemView 150 by 32.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconFlavourItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupShareWithIconMenuItemView.h"

class QvPopupShareWithIconMenuItem : public QvIconFlavourItem<QvPopupShareWithIconMenuItemView>
{
public:
    QvPopupShareWithIconMenuItem();
    explicit QvPopupShareWithIconMenuItem(const QString &title);
    QvPopupShareWithIconMenuItem(const QString &title, quint64 mappingType);
    ~QvPopupShareWithIconMenuItem() override;
};
