#pragma once
// The borderless tab: 130 points wide, DINPro-Medium 13 in the view's colours
// or white and grey; its label can be hidden. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabViewItem.h"

class QvBorderlessTabViewItem : public QvSkinnedTabViewItem
{
public:
    QvBorderlessTabViewItem() = default;
    explicit QvBorderlessTabViewItem(const QString &identifier)
        : QvSkinnedTabViewItem(identifier)
    {
    }

    // Hides or shows the label and redraws.
    void hideText(bool hide);
    [[nodiscard]] bool hidesLabel() const override { return _shouldHideText; }

    [[nodiscard]] QFont labelFont() const override;

protected:
    [[nodiscard]] double tabWidth() const override { return double(130.0); }
    [[nodiscard]] double labelHeight() const override { return 26.5; }
    [[nodiscard]] QColor defaultSelectedColor() const override;
    [[nodiscard]] QColor defaultNormalColor() const override;

private:
    bool _shouldHideText = false;
};
