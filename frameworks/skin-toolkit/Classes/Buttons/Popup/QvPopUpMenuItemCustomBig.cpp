#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpMenuItemCustomBig.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopUpMenuItemCustomBig)

namespace {
QRectF itemFrame()
{
    return QRectF(QPointF(), QvPopUpFlavourLook::largeRows().rowSize);
}
} // namespace

QvPopUpMenuItemCustomBig::QvPopUpMenuItemCustomBig()
{
    auto view = std::make_unique<QvPopUpMenuItemViewCustomBig>();
    view->initWithFrame(itemFrame());
    keepView(std::move(view));
}

QvPopUpMenuItemCustomBig::QvPopUpMenuItemCustomBig(const QString &title)
    : QvPopUpFlavourItem(title)
{
    auto view = std::make_unique<QvPopUpMenuItemViewCustomBig>();
    view->initWithFrameAndTitle(itemFrame(), title);
    keepView(std::move(view));
}

QvPopUpMenuItemCustomBig::~QvPopUpMenuItemCustomBig() = default;
