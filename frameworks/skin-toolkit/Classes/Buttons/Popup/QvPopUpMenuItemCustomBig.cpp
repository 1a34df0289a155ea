#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpMenuItemCustomBig.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopUpMenuItemCustomBig)

namespace {
QRectF popUpMenuItemCustomBigItemFrame()
{
    return QRectF(QPointF(), QvPopUpFlavourLook::largeRows().rowSize);
}
} // namespace

QvPopUpMenuItemCustomBig::QvPopUpMenuItemCustomBig()
{
    auto view = std::make_unique<QvPopUpMenuItemViewCustomBig>();
    view->initWithFrame(popUpMenuItemCustomBigItemFrame());
    keepView(std::move(view));
}

QvPopUpMenuItemCustomBig::QvPopUpMenuItemCustomBig(const QString &title)
    : QvPopUpFlavourItem(title)
{
    auto view = std::make_unique<QvPopUpMenuItemViewCustomBig>();
    view->initWithFrameAndTitle(popUpMenuItemCustomBigItemFrame(), title);
    keepView(std::move(view));
}

QvPopUpMenuItemCustomBig::~QvPopUpMenuItemCustomBig() = default;
