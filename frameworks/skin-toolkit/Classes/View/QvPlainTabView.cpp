#include "frameworks/skin-toolkit/Classes/View/QvPlainTabView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

QV_SKIN_TOOLKIT_CLASS(QvPlainTabView)

namespace {

constexpr double kStandardTabHeight = 24.0;

} // namespace

QvPlainTabView::QvPlainTabView(QWidget *parent)
    : QvView(parent)
    , _stack(new QStackedWidget(this))
{
    layoutContent();
}

QvPlainTabView::~QvPlainTabView()
{
    for (const auto &item : _items)
        item->setTabView(nullptr);
}

void QvPlainTabView::addTabViewItem(std::unique_ptr<QvPlainTabViewItem> item)
{
    if (!item)
        return;
    item->setTabView(this);
    QWidget *page = item->view() ? item->view() : new QWidget;
    _stack->addWidget(page);
    _items.push_back(std::move(item));
    if (_selected < 0)
        selectTabViewItemAtIndex(0);
    update();
}

QvPlainTabViewItem *QvPlainTabView::tabViewItemAtIndex(int index) const
{
    return index >= 0 && index < numberOfTabViewItems() ? _items[size_t(index)].get() : nullptr;
}

int QvPlainTabView::indexOfTabViewItem(const QvPlainTabViewItem *item) const
{
    for (int index = 0; index < numberOfTabViewItems(); ++index) {
        if (_items[size_t(index)].get() == item)
            return index;
    }
    return -1;
}

QvPlainTabViewItem *QvPlainTabView::tabViewItemAtPoint(QPointF point) const
{
    for (const auto &item : _items) {
        if (item->tabRect().contains(point))
            return item.get();
    }
    return nullptr;
}

void QvPlainTabView::selectTabViewItem(QvPlainTabViewItem *item)
{
    selectTabViewItemAtIndex(indexOfTabViewItem(item));
}

void QvPlainTabView::selectTabViewItemAtIndex(int index)
{
    if (!tabViewItemAtIndex(index) || index == _selected)
        return;
    _selected = index;
    _stack->setCurrentIndex(index);
    update();
    emit didSelectTabViewItem(index);
}

double QvPlainTabView::totalTabsLength(int count) const
{
    double length = 0;
    for (int index = 0; index < count && index < numberOfTabViewItems(); ++index)
        length += _items[size_t(index)]->sizeOfLabel(false).width();
    return length;
}

double QvPlainTabView::tabHeight() const
{
    return kStandardTabHeight;
}

QRectF QvPlainTabView::contentRect() const
{
    const QRectF bounds(rect());
    return bounds.adjusted(0, tabHeight(), 0, 0);
}

void QvPlainTabView::drawRect(QPainter &painter, const QRectF &)
{
    drawBorder(painter, contentRect());
    for (const auto &item : _items)
        drawTabViewItem(painter, *item, item->tabRect());
}

void QvPlainTabView::drawBorder(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setPen(QPen(QvSkinColors::panelOutline(), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

void QvPlainTabView::drawTabViewItem(QPainter &painter, QvPlainTabViewItem &item, const QRectF &rect)
{
    drawThemeTab(painter, item, item.tabState(), rect);
    item.drawLabel(painter, rect);
}

void QvPlainTabView::drawThemeTab(QPainter &painter, QvPlainTabViewItem &, QvTabState state, const QRectF &rect)
{
    QvFlatFallback::draw(painter, state == QvTabState::Selected ? QvImageRole::SelectedTab : QvImageRole::Tab, rect);
}

void QvPlainTabView::mouseDown(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (QvPlainTabViewItem *item = tabViewItemAtPoint(event->position())) {
            event->accept();
            selectTabViewItem(item);
            return;
        }
    }
    QvView::mousePressEvent(event);
}

void QvPlainTabView::mousePressEvent(QMouseEvent *event)
{
    mouseDown(event);
}

void QvPlainTabView::resizeEvent(QResizeEvent *event)
{
    QvView::resizeEvent(event);
    layoutContent();
}

void QvPlainTabView::endEditingUnlessFocused()
{
    QWidget *top = window();
    if (top && top->focusWidget() != this)
        QvView::makeFirstResponder(top, nullptr);
}

void QvPlainTabView::pageChanged(QvPlainTabViewItem *item)
{
    const int index = indexOfTabViewItem(item);
    if (index < 0)
        return;
    QWidget *old = _stack->widget(index);
    QWidget *page = item->view() ? item->view() : new QWidget;
    if (page == old)
        return;
    _stack->insertWidget(index, page);
    _stack->removeWidget(old);
    if (_selected >= 0)
        _stack->setCurrentIndex(_selected);
}

void QvPlainTabView::layoutContent()
{
    _stack->setGeometry(contentRect().toRect());
}
