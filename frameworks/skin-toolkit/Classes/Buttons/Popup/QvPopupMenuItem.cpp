#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItem.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItemView.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupMenuItem)

namespace {
const QRectF kPopupMenuItemItemFrame(0, 0, QvPopUpLook::rowWidth, QvPopUpLook::rowHeight);
} // namespace

QvPopupMenuItem::QvPopupMenuItem()
{
    auto view = std::make_unique<QvPopupMenuItemView>();
    view->initWithFrame(kPopupMenuItemItemFrame);
    view->setItem(this);
    _itemView = view.get();
    setView(std::move(view));
}

QvPopupMenuItem::QvPopupMenuItem(const QString &title)
    : QvPlainMenuItem(title)
{
    auto view = std::make_unique<QvPopupMenuItemView>();
    view->initWithFrameAndTitle(kPopupMenuItemItemFrame, title);
    view->setItem(this);
    _itemView = view.get();
    setView(std::move(view));
}

QvPopupMenuItem::~QvPopupMenuItem() = default;

void QvPopupMenuItem::initWithCoder(const QVariantMap &values)
{
    if (const auto title = QvNibKey::nibValue(values, QvNibKey::title))
        setTitle(title->toString());
}

void QvPopupMenuItem::setTitle(const QString &title)
{
    _itemView->popupMenuItemLabel().stringValue = title;
    QvPlainMenuItem::setTitle(title);
    _itemView->update();
}

void QvPopupMenuItem::setWidth(double width)
{
    _itemView->setWidth(width);
}

std::unique_ptr<QvPopupMenuItem> QvPopupMenuItem::itemForButton(const QString &title, QvPlainPopUpButton *button,
                                                                std::function<void()> dummySelector)
{
    auto item = std::make_unique<QvPopupMenuItem>(title);
    item->setAction([dummySelector = std::move(dummySelector)](QvPlainMenuItem *) { dummySelector(); });
    item->setTarget(button);
    item->setWidth(button->rect().width());
    return item;
}
