#pragma once
// The menu item of the icon pop-up: its mapping type and its row view, a
// QvPopupWithIconMenuItemView 150 by 42. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconFlavourItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupWithIconMenuItemView.h"

class QvPopupWithIconMenuItem : public QvIconFlavourItem<QvPopupWithIconMenuItemView>
{
public:
    QvPopupWithIconMenuItem();
    explicit QvPopupWithIconMenuItem(const QString &title);
    QvPopupWithIconMenuItem(const QString &title, quint64 mappingType);
    ~QvPopupWithIconMenuItem() override;
};
