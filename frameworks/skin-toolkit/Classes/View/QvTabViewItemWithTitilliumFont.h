#pragma once
// The large tab in Titillium-Regular 22, green when selected, else white. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvTabViewItem.h"

class QvTabViewItemWithTitilliumFont : public QvTabViewItem
{
public:
    QvTabViewItemWithTitilliumFont() = default;
    explicit QvTabViewItemWithTitilliumFont(const QString &identifier)
        : QvTabViewItem(identifier)
    {
    }

    [[nodiscard]] QFont labelFont() const override;

protected:
    [[nodiscard]] bool usesViewColors() const override { return false; }
    [[nodiscard]] QColor defaultSelectedColor() const override;
    [[nodiscard]] QColor defaultNormalColor() const override;
};
