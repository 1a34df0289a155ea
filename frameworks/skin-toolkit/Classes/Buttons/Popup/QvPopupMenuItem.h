#pragma once
// The skinned menu item of the base pop-up flavour (also used by the
// account and on-button pop-ups): it creates its row view, a
// QvPopupMenuItemView 150 by 24, and keeps it. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <functional>
#include <memory>

class QvPopupMenuItemView;
class QvPlainPopUpButton;

class QvPopupMenuItem : public QvPlainMenuItem, public QvNibObject
{
public:
    // From a nib: the view shows "item" until a title is set.
    QvPopupMenuItem();
    explicit QvPopupMenuItem(const QString &title);
    ~QvPopupMenuItem() override;

    void initWithCoder(const QVariantMap &values) override;
    void setTitle(const QString &title) override;
    // The view's and the label's width.
    void setWidth(double width);
    [[nodiscard]] QvPopupMenuItemView *itemView() const { return _itemView; }

    // The item a toolkit button adds by title: its action is the button's
    // dummy selector, its target the button, its width the button's.
    [[nodiscard]] static std::unique_ptr<QvPopupMenuItem> itemForButton(const QString &title, QvPlainPopUpButton *button,
                                                                        std::function<void()> dummySelector);

private:
    QvPopupMenuItemView *_itemView = nullptr; // owned through the item's action
};
