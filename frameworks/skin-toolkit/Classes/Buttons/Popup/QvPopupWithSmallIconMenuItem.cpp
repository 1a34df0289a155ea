#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupWithSmallIconMenuItem.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupWithSmallIconMenuItem)

QvPopupWithSmallIconMenuItem::QvPopupWithSmallIconMenuItem() = default;

QvPopupWithSmallIconMenuItem::QvPopupWithSmallIconMenuItem(const QString &title)
    : QvIconFlavourItem(title)
{
}

QvPopupWithSmallIconMenuItem::QvPopupWithSmallIconMenuItem(const QString &title, quint64 mappingType)
    : QvIconFlavourItem(title, mappingType)
{
}

QvPopupWithSmallIconMenuItem::QvPopupWithSmallIconMenuItem(const QString &title, quint64 mappingType, const QString &imagePath)
    : QvIconFlavourItem(title, mappingType)
    , _imagePath(imagePath)
{
    _itemView->initWithFrameAndTitle(itemFrame(), title, mappingType, imagePath);
}

QvPopupWithSmallIconMenuItem::~QvPopupWithSmallIconMenuItem() = default;
