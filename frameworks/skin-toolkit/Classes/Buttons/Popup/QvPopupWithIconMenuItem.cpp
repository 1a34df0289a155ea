#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupWithIconMenuItem.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupWithIconMenuItem)

QvPopupWithIconMenuItem::QvPopupWithIconMenuItem() = default;

QvPopupWithIconMenuItem::QvPopupWithIconMenuItem(const QString &title)
    : QvIconFlavourItem(title)
{
}

QvPopupWithIconMenuItem::QvPopupWithIconMenuItem(const QString &title, quint64 mappingType)
    : QvIconFlavourItem(title, mappingType)
{
}

QvPopupWithIconMenuItem::~QvPopupWithIconMenuItem() = default;
