#include "frameworks/skin-toolkit/Classes/View/QvPlainTabViewItem.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainTabView.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QFontMetricsF>

QV_SKIN_TOOLKIT_CLASS(QvPlainTabViewItem)

namespace {

constexpr double kLabelPadding = 24.0;

} // namespace

QvPlainTabViewItem::QvPlainTabViewItem() = default;

QvPlainTabViewItem::QvPlainTabViewItem(const QString &identifier)
    : _identifier(identifier)
{
}

QvPlainTabViewItem::~QvPlainTabViewItem() = default;

void QvPlainTabViewItem::initWithCoder(const QVariantMap &values)
{
    if (const auto identifier = QvNibKey::nibValue(values, QvNibKey::identifier))
        setIdentifier(identifier->toString());
    if (const auto title = QvNibKey::nibValue(values, QvNibKey::title))
        setLabel(title->toString());
}

QvPlainTabView *QvPlainTabViewItem::tabView() const
{
    return _tabView.data();
}

void QvPlainTabViewItem::setTabView(QvPlainTabView *view)
{
    _tabView = view;
}

void QvPlainTabViewItem::setLabel(const QString &label)
{
    _label = label;
    setNeedsDisplay();
}

void QvPlainTabViewItem::setView(QWidget *view)
{
    _view = view;
    if (_tabView)
        _tabView->pageChanged(this);
}

QvTabState QvPlainTabViewItem::tabState() const
{
    return _tabView && _tabView->selectedTabViewItem() == this ? QvTabState::Selected : QvTabState::Background;
}

QRectF QvPlainTabViewItem::standardTabRect() const
{
    if (!_tabView)
        return QRectF(QPointF(0, 0), QSizeF(sizeOfLabel(false).width(), 0));
    const QvPlainTabView &view = *_tabView;
    const int count = view.numberOfTabViewItems();
    const QRectF content = view.themeContentRect();
    double x = content.x() + (content.width() - view.totalTabsLength(count)) / 2;
    for (int index = 0; index < count; ++index) {
        const QvPlainTabViewItem *item = view.tabViewItemAtIndex(index);
        if (item == this)
            break;
        x += item->sizeOfLabel(false).width();
    }
    return QRectF(x, content.y(), sizeOfLabel(false).width(), view.tabHeight());
}

QSizeF QvPlainTabViewItem::sizeOfLabel(bool) const
{
    const QFontMetricsF metrics(labelCell().font());
    return QSizeF(metrics.horizontalAdvance(_label) + kLabelPadding, metrics.height());
}

void QvPlainTabViewItem::drawLabel(QPainter &painter, const QRectF &rect)
{
    QvTextAttributes attributes = labelCell().textAttributes();
    attributes.foreground = isSelected() ? QvSkinColors::whiteColor() : QvSkinColors::enabledText();
    attributes.draw(painter, _label, rect);
}

QvCell &QvPlainTabViewItem::labelCell()
{
    static QvCell cell;
    [[maybe_unused]] static const bool setUp = [] {
        cell.setFont(QvFont::systemFontOfSize(QvFont::kSystemFontSize));
        return true;
    }();
    return cell;
}

void QvPlainTabViewItem::setNeedsDisplay() const
{
    if (_tabView)
        _tabView->update();
}
