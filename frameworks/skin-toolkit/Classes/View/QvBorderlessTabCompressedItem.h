#pragma once
// The compressed tab: 100 points wide, 10 in, DINPro-Medium 13 in the view's
// colours or white and grey; its label can be hidden. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabViewItem.h"

class QvBorderlessTabCompressedItem : public QvSkinnedTabViewItem
{
public:
    QvBorderlessTabCompressedItem() = default;
    explicit QvBorderlessTabCompressedItem(const QString &identifier)
        : QvSkinnedTabViewItem(identifier)
    {
    }

    // Hides or shows the label and redraws.
    void hideText(bool hide);
    [[nodiscard]] bool hidesLabel() const override { return _shouldHideText; }

    [[nodiscard]] QFont labelFont() const override;

protected:
    [[nodiscard]] double tabWidth() const override { return double(100.0); }
    [[nodiscard]] double tabOffset() const override { return 10.0; }
    [[nodiscard]] double labelHeight() const override { return 26.5; }
    [[nodiscard]] QColor defaultSelectedColor() const override;
    [[nodiscard]] QColor defaultNormalColor() const override;

private:
    bool _shouldHideText = false;
};
