#pragma once
// What the toolkit's tab items share: a tab of a fixed width placed from the
// standard rectangle by x - (cw - n x width) / 2 (+ an offset), a label size
// of that width, and a centred label in a toolkit face whose colour comes
// from the tab view (its selected or normal colour, else the item's default)
// or is fixed; every label drawing sets the view's canDrag to NO. An item in
// a view without label colours uses its defaults. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainTabViewItem.h"

#include <QColor>
#include <QFont>

class QvSkinnedTabViewItem : public QvPlainTabViewItem
{
public:
    QvSkinnedTabViewItem();
    explicit QvSkinnedTabViewItem(const QString &identifier);

    [[nodiscard]] QRectF tabRect() const override;
    [[nodiscard]] QSizeF sizeOfLabel(bool computeMinimum) const override;
    void drawLabel(QPainter &painter, const QRectF &rect) override;

    // The label's colour now, its face and where it goes.
    [[nodiscard]] virtual QColor labelColor() const;
    [[nodiscard]] virtual QFont labelFont() const = 0;
    [[nodiscard]] virtual QRectF labelRect(const QRectF &rect) const { return rect; }
    [[nodiscard]] virtual bool hidesLabel() const { return false; }

protected:
    [[nodiscard]] virtual double tabWidth() const = 0;
    [[nodiscard]] virtual double tabOffset() const { return 0.0; }
    [[nodiscard]] virtual double labelHeight() const = 0;
    // The defaults; usesViewColors false makes them the colours always.
    [[nodiscard]] virtual bool usesViewColors() const { return true; }
    [[nodiscard]] virtual QColor defaultSelectedColor() const = 0;
    [[nodiscard]] virtual QColor defaultNormalColor() const = 0;
};
