#pragma once
// What the menu items of the pop-up flavours share: each creates its row
// view (the flavour's class), keeps it as its view, shows its title in the
// view's label and passes setWidth on to the view. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <memory>

template<class View>
class QvPopUpFlavourItem : public QvPlainMenuItem, public QvNibObject
{
public:
    void initWithCoder(const QVariantMap &values) override
    {
        if (const auto title = QvNibKey::nibValue(values, QvNibKey::title))
            setTitle(title->toString());
    }
    void setTitle(const QString &title) override
    {
        _itemView->popupMenuItemLabel().stringValue = title;
        QvPlainMenuItem::setTitle(title);
        _itemView->update();
    }
    void setWidth(double width) { _itemView->setWidth(width); }
    [[nodiscard]] View *itemView() const { return _itemView; }

protected:
    explicit QvPopUpFlavourItem(const QString &title = {})
        : QvPlainMenuItem(title)
    {
    }
    // Keeps the view the item's initialiser made; it is the item's view.
    void keepView(std::unique_ptr<View> view)
    {
        view->setItem(this);
        _itemView = view.get();
        setView(std::move(view));
    }

    View *_itemView = nullptr; // owned through the item's action
};
