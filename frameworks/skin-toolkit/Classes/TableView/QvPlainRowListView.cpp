#include "frameworks/skin-toolkit/Classes/TableView/QvPlainRowListView.h"

#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPlainRowListView)

QvPlainRowListView::QvPlainRowListView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    auto content = std::make_unique<QWidget>();
    content->setAutoFillBackground(false);
    setWidget(content.release()); // the scroll area owns its widget
    widget()->setAutoFillBackground(false); // the rows draw their own backgrounds
    viewport()->setAutoFillBackground(false);
}

QvPlainRowListView::~QvPlainRowListView() = default;

void QvPlainRowListView::initWithCoder(const QVariantMap &values)
{
    using QvNibKey::nibValue;
    if (const auto frame = nibValue(values, QvNibKey::frame))
        setGeometry(frame->toRectF().toRect());
    if (const auto height = nibValue(values, QvNibKey::rowHeight))
        setRowHeight(height->toDouble());
}

QvPlainTableRowView &QvPlainRowListView::addRowView(std::unique_ptr<QvPlainTableRowView> row)
{
    row->setParent(widget());
    row->setListView(this);
    QvPlainTableRowView &added = *row;
    _rows.emplace_back(row.release()); // owned by the content widget
    added.show();
    tile();
    return added;
}

QvPlainTableRowView *QvPlainRowListView::rowViewAtRow(int row) const
{
    return row >= 0 && row < numberOfRows() ? _rows[size_t(row)].data() : nullptr;
}

int QvPlainRowListView::rowForView(const QvPlainTableRowView *view) const
{
    for (int row = 0; row < numberOfRows(); ++row) {
        if (_rows[size_t(row)] == view)
            return row;
    }
    return -1;
}

void QvPlainRowListView::setRowHeight(qreal height)
{
    _rowHeight = std::max(height, 1.0);
    tile();
}

void QvPlainRowListView::selectRow(int row)
{
    if (row < -1 || row >= numberOfRows())
        row = -1;
    if (row == _selectedRow)
        return;
    _selectedRow = row;
    for (int index = 0; index < numberOfRows(); ++index) {
        if (QvPlainTableRowView *view = _rows[size_t(index)])
            view->setSelected(index == row);
    }
    emit selectionDidChange();
}

void QvPlainRowListView::setSelectionHighlightStyle(QvSelectionHighlightStyle style)
{
    _style = style;
    for (const auto &row : _rows) {
        if (row)
            row->setNeedsDisplay();
    }
}

void QvPlainRowListView::tile()
{
    const int width = viewport()->width();
    widget()->resize(width, int(_rowHeight * numberOfRows()));
    for (int index = 0; index < numberOfRows(); ++index) {
        if (QvPlainTableRowView *view = _rows[size_t(index)])
            view->setFrame(QRectF(0, index * _rowHeight, width, _rowHeight));
    }
}

void QvPlainRowListView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    _inLiveResize = true;
    tile();
    _inLiveResize = false;
}

void QvPlainRowListView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    updateRowsUnderPointer();
}

void QvPlainRowListView::updateRowsUnderPointer()
{
    // The pointer may rest over another row now.
    for (const auto &row : _rows) {
        if (row)
            row->updateTrackingAreas();
    }
}
