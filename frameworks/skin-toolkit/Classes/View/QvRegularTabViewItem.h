#pragma once
// The settings pages' tab in Titillium-Regular 15, green when selected, else
// white. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvTabViewItem.h"

class QvRegularTabViewItem : public QvTabViewItem
{
public:
    QvRegularTabViewItem() = default;
    explicit QvRegularTabViewItem(const QString &identifier)
        : QvTabViewItem(identifier)
    {
    }

    [[nodiscard]] QFont labelFont() const override;

protected:
    [[nodiscard]] bool usesViewColors() const override { return false; }
    [[nodiscard]] QColor defaultSelectedColor() const override;
    [[nodiscard]] QColor defaultNormalColor() const override;
};
