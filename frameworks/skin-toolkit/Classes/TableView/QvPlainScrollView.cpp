#include "frameworks/skin-toolkit/Classes/TableView/QvPlainScrollView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableHeaderView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QScrollBar>
#include <QStyle>

QV_SKIN_TOOLKIT_CLASS(QvPlainScrollView)

QvPlainScrollView::QvPlainScrollView(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground, false);
    QPalette clear = palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    setPalette(clear);
}

QvPlainScrollView::~QvPlainScrollView() = default;

void QvPlainScrollView::initWithCoder(const QVariantMap &values)
{
    if (const auto frame = QvNibKey::nibValue(values, QvNibKey::frame))
        setGeometry(frame->toRectF().toRect());
}

void QvPlainScrollView::setDocumentView(QvPlainTableView *table)
{
    if (_table)
        disconnect(_table, nullptr, this, nullptr);
    _table = table;
    setWidget(table);
    if (table)
        table->setAutoFillBackground(false); // the table draws its own background
    if (table)
        connect(table, &QvPlainTableView::needsTile, this, &QvPlainScrollView::tile);
    tile();
}

void QvPlainScrollView::setBorderType(BorderType type, const QColor &color)
{
    _borderType = type;
    if (type == BorderType::Line) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        QPalette colors = palette();
        colors.setColor(QPalette::WindowText, color);
        setPalette(colors);
    } else {
        setFrameShape(QFrame::NoFrame);
    }
    tile();
}

int QvPlainScrollView::verticalScrollerWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void QvPlainScrollView::tile()
{
    verticalScrollBar()->setFixedWidth(std::max(verticalScrollerWidth(), 1));
    QvPlainTableView *table = _table;
    QvPlainTableHeaderView *header = table ? table->headerView() : nullptr;
    const int headerHeight = header ? header->height() : 0;
    setViewportMargins(0, headerHeight, 0, 0);
    if (header) {
        if (header->parentWidget() != this)
            header->setParent(this);
        const QRect area = viewport()->geometry();
        header->setGeometry(area.x(), area.y() - headerHeight, area.width(), headerHeight);
        header->setOffset(horizontalScrollBar()->value());
        header->show();
        header->raise();
    }
    if (QWidget *corner = table ? table->cornerView() : nullptr) {
        if (cornerWidget() != corner)
            setCornerWidget(corner);
        corner->show();
    }
    if (table)
        table->tileInVisibleSize(QSizeF(viewport()->size()));
}

void QvPlainScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    tile();
}

void QvPlainScrollView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    if (QvPlainTableHeaderView *header = _table ? _table->headerView() : nullptr) {
        header->setOffset(horizontalScrollBar()->value());
        header->viewport()->update();
    }
}

void QvPlainScrollView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    tile();
}

QvPlainTableView *QvPlainScrollView::documentView() const
{
    return _table;
}
