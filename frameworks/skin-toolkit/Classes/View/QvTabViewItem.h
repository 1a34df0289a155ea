#pragma once
// The large tab: itemWidth points wide (145 unless set), its label in
// DINPro-Medium 22, the view's colours or white and grey. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabViewItem.h"

class QvTabViewItem : public QvSkinnedTabViewItem
{
public:
    QvTabViewItem() = default;
    explicit QvTabViewItem(const QString &identifier)
        : QvSkinnedTabViewItem(identifier)
    {
    }

    static constexpr qint64 kDefaultItemWidth = 145;
    [[nodiscard]] qint64 itemWidth() const { return _itemWidth; }
    // Takes effect at the next layout.
    void setItemWidth(qint64 width) { _itemWidth = width; }

    [[nodiscard]] QFont labelFont() const override;

protected:
    [[nodiscard]] double tabWidth() const override { return double(_itemWidth); }
    [[nodiscard]] double labelHeight() const override { return 32.0; }
    [[nodiscard]] QColor defaultSelectedColor() const override;
    [[nodiscard]] QColor defaultNormalColor() const override;

private:
    qint64 _itemWidth = kDefaultItemWidth;
};
