#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableRowView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainRowListView.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvPlainTableRowView)

QvPlainTableRowView::QvPlainTableRowView(QWidget *parent)
    : QvView(parent)
{
}

QvPlainTableRowView::~QvPlainTableRowView() = default;

void QvPlainTableRowView::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    setNeedsDisplay();
}

QvSelectionHighlightStyle QvPlainTableRowView::selectionHighlightStyle() const
{
    return _list ? _list->selectionHighlightStyle() : QvSelectionHighlightStyle::Regular;
}

bool QvPlainTableRowView::inLiveResize() const
{
    return _list && _list->inLiveResize();
}

QvPlainRowListView *QvPlainTableRowView::listView() const
{
    return _list;
}

void QvPlainTableRowView::setListView(QvPlainRowListView *list)
{
    _list = list;
}

void QvPlainTableRowView::drawBackgroundInRect(QPainter &, const QRectF &) {}

void QvPlainTableRowView::drawSelectionInRect(QPainter &painter, const QRectF &dirtyRect)
{
    if (selectionHighlightStyle() == QvSelectionHighlightStyle::None)
        return;
    painter.fillRect(dirtyRect, palette().color(QPalette::Highlight));
}

QvBackgroundStyle QvPlainTableRowView::interiorBackgroundStyle() const
{
    return _selected ? QvBackgroundStyle::Dark : QvBackgroundStyle::Light;
}

void QvPlainTableRowView::setFrame(const QRectF &frame)
{
    setGeometry(frame.toRect());
}

void QvPlainTableRowView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    drawBackgroundInRect(painter, dirtyRect);
    if (_selected)
        drawSelectionInRect(painter, dirtyRect);
}

void QvPlainTableRowView::mousePressEvent(QMouseEvent *event)
{
    if (_list && event->button() == Qt::LeftButton) {
        _list->selectRow(_list->rowForView(this));
        event->accept();
        return;
    }
    QvView::mousePressEvent(event);
}
