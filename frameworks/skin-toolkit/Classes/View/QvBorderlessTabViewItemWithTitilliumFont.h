#pragma once
// The borderless tab in Titillium-Thin 13, green when selected, else white. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabViewItem.h"

class QvBorderlessTabViewItemWithTitilliumFont : public QvBorderlessTabViewItem
{
public:
    QvBorderlessTabViewItemWithTitilliumFont() = default;
    explicit QvBorderlessTabViewItemWithTitilliumFont(const QString &identifier)
        : QvBorderlessTabViewItem(identifier)
    {
    }

    [[nodiscard]] QFont labelFont() const override;

protected:
    [[nodiscard]] bool usesViewColors() const override { return false; }
    [[nodiscard]] QColor defaultSelectedColor() const override;
    [[nodiscard]] QColor defaultNormalColor() const override;
};
