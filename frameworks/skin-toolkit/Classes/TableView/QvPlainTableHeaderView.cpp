#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableHeaderView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvPlainTableHeaderView)

QvPlainTableHeaderView::QvPlainTableHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setFrameShape(QFrame::NoFrame);
    setSectionsClickable(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The header cells draw the background, or leave it clear.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

QvPlainTableHeaderView::~QvPlainTableHeaderView() = default;

void QvPlainTableHeaderView::initWithFrame(const QRectF &frame)
{
    setGeometry(frame.toRect());
}

QRectF QvPlainTableHeaderView::headerRectOfColumn(int column) const
{
    if (!_tableView)
        return {};
    const QRectF columnRect = _tableView->rectOfColumn(column);
    // The scroll view keeps the header's offset at the rows' horizontal scroll.
    return QRectF(columnRect.x() - offset(), 0, columnRect.width(), height());
}

void QvPlainTableHeaderView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    (void)dirtyRect; // the header cells draw their own backgrounds
    if (!_tableView)
        return;
    for (int column = 0; column < _tableView->numberOfColumns(); ++column) {
        QvCell *cell = _tableView->tableColumnAt(column)->headerCell();
        cell->setHighlighted(column == _tableView->selectedColumn());
        cell->setControlView(this);
        cell->drawWithFrame(painter, headerRectOfColumn(column), this);
    }
}

QSize QvPlainTableHeaderView::sizeHint() const
{
    return size();
}

void QvPlainTableHeaderView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    drawRect(painter, QRectF(event->rect()));
}

void QvPlainTableHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (!_tableView || event->button() != Qt::LeftButton)
        return;
    for (int column = 0; column < _tableView->numberOfColumns(); ++column) {
        if (headerRectOfColumn(column).contains(event->position())) {
            _tableView->selectColumn(column);
            break;
        }
    }
    event->accept();
}
