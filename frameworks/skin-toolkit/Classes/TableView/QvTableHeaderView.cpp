#include "frameworks/skin-toolkit/Classes/TableView/QvTableHeaderView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QFontMetricsF>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvTableHeaderView)

const QvTextAttributes &QvTableHeaderView::titleAttributes()
{
    static const QvTextAttributes attributes = [] {
        QvTextAttributes made;
        made.font = QvFont::getDefaultRegularFont(10).value_or(QvFont::systemFontOfSize(10));
        made.foreground = QvSkinColors::blackColor();
        made.alignment = Qt::AlignLeft | Qt::AlignTop;
        return made;
    }();
    return attributes;
}

void QvTableHeaderView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    painter.fillRect(dirtyRect, QvSkinColors::grayColor());
    QvPlainTableView *table = tableView();
    QvTableColumn *first = table ? table->tableColumnAt(0) : nullptr;
    if (!first)
        return;
    const QvTextAttributes &attributes = titleAttributes();
    const QPointF at(dirtyRect.x() + 1, dirtyRect.y());
    const QFontMetricsF metrics(attributes.font);
    attributes.draw(painter, first->title(), QRectF(at, QSizeF(metrics.horizontalAdvance(first->title()) + 1, metrics.height())));
}
