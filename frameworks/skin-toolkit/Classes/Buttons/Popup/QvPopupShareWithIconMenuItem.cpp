#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupShareWithIconMenuItem.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupShareWithIconMenuItem)

QvPopupShareWithIconMenuItem::QvPopupShareWithIconMenuItem() = default;

QvPopupShareWithIconMenuItem::QvPopupShareWithIconMenuItem(const QString &title)
    : QvIconFlavourItem(title)
{
}

QvPopupShareWithIconMenuItem::QvPopupShareWithIconMenuItem(const QString &title, quint64 mappingType)
    : QvIconFlavourItem(title, mappingType)
{
}

QvPopupShareWithIconMenuItem::~QvPopupShareWithIconMenuItem() = default;
