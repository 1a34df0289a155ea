#pragma once
// A lighting-pattern menu item: it makes its row view, a
// QvPopUpPatternMenuItemView 140 by 30, and keeps it. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternMenuItemView.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

class QvPopUpPatternMenuItem : public QvPlainMenuItem, public QvNibObject
{
public:
    explicit QvPopUpPatternMenuItem(const QString &title = {});
    ~QvPopUpPatternMenuItem() override;

    void initWithCoder(const QVariantMap &values) override;
    void setWidth(double width);
    [[nodiscard]] QvPopUpPatternMenuItemView *itemView() const { return _itemView; }

private:
    QvPopUpPatternMenuItemView *_itemView = nullptr; // owned through the item's action
};
