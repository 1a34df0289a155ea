#pragma once
// The themed tab: 130 points wide, 10 in, its label 5 points lower in
// DINPro-Medium 10.5, in the view's colours or green and grey; its label can
// be hidden, and while disabled it is drawn in white 0.2 at alpha 0.7
// whatever its state (the tab is still selected by a click). Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabViewItem.h"

class QvThemedTabViewItem : public QvSkinnedTabViewItem
{
public:
    QvThemedTabViewItem() = default;
    explicit QvThemedTabViewItem(const QString &identifier)
        : QvSkinnedTabViewItem(identifier)
    {
    }

    void hideText(bool hide);
    [[nodiscard]] bool hidesLabel() const override { return _shouldHideText; }
    // Changes only the label's colour; redraws.
    void setDisabled(bool disabled);
    [[nodiscard]] bool isDisabled() const { return _isDisabled; }

    [[nodiscard]] QFont labelFont() const override;
    [[nodiscard]] QColor labelColor() const override;
    [[nodiscard]] QRectF labelRect(const QRectF &rect) const override { return rect.translated(0, 5.0); }

protected:
    [[nodiscard]] double tabWidth() const override { return 130.0; }
    [[nodiscard]] double tabOffset() const override { return 10.0; }
    [[nodiscard]] double labelHeight() const override { return 26.5; }
    [[nodiscard]] QColor defaultSelectedColor() const override;
    [[nodiscard]] QColor defaultNormalColor() const override;

private:
    bool _shouldHideText = false;
    bool _isDisabled = false;
};
