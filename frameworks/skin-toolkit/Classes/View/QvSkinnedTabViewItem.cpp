#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabViewItem.h"

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvSkinnedTabView.h"

QvSkinnedTabViewItem::QvSkinnedTabViewItem()
{
    labelCell().setAlignment(Qt::AlignHCenter);
}

QvSkinnedTabViewItem::QvSkinnedTabViewItem(const QString &identifier)
    : QvPlainTabViewItem(identifier)
{
    labelCell().setAlignment(Qt::AlignHCenter);
}

QRectF QvSkinnedTabViewItem::tabRect() const
{
    const QRectF standard = standardTabRect();
    const QvPlainTabView *view = tabView();
    const double contentWidth = view ? view->themeContentRect().width() : standard.width();
    const int count = view ? view->numberOfTabViewItems() : 1;
    return QRectF(standard.x() - (contentWidth - count * tabWidth()) / 2 + tabOffset(), standard.y(), tabWidth(),
                  standard.height());
}

QSizeF QvSkinnedTabViewItem::sizeOfLabel(bool) const
{
    return QSizeF(tabWidth(), labelHeight());
}

QColor QvSkinnedTabViewItem::labelColor() const
{
    const bool selected = isSelected();
    const QColor fallback = selected ? defaultSelectedColor() : defaultNormalColor();
    if (!usesViewColors())
        return fallback;
    const auto *view = dynamic_cast<const QvSkinnedTabView *>(tabView());
    if (!view)
        return fallback;
    const QColor &own = selected ? view->selectedTextColor() : view->normalTextColor();
    return own.isValid() ? own : fallback;
}

void QvSkinnedTabViewItem::drawLabel(QPainter &painter, const QRectF &rect)
{
    QvTextAttributes attributes;
    attributes.font = labelFont();
    attributes.alignment = Qt::AlignHCenter;
    attributes.foreground = labelColor();
    if (!hidesLabel())
        attributes.draw(painter, label(), labelRect(rect));
    if (auto *view = dynamic_cast<QvDraggableTabView *>(tabView()))
        view->setCanDrag(false);
}
