#pragma once
// Small helpers of the table tests: a nib for a table with titled columns,
// a data source over rows of strings that records what the table sets, and
// a window that holds a table in front of the pointer. Header-only.

#include "frameworks/skin-toolkit/Classes/TableView/QvPlainTableView.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <vector>

namespace QvTableTests {

constexpr qreal kHeaderHeight = 17;

// A table of the given columns (identifiers as titles), 24-point rows, with
// header and corner views unless told otherwise.
inline QVariantMap nib(const QStringList &titles, qreal columnWidth = 100, bool withHeaderAndCorner = true,
                       QSizeF size = QSizeF(400, 200))
{
    QVariantList columns;
    for (const QString &title : titles)
        columns.append(QVariantMap {{QvNibKey::identifier, title}, {QvNibKey::title, title}, {QvNibKey::width, columnWidth}});
    QVariantMap values {{QvNibKey::frame, QRectF(QPointF(0, 0), size)}, {QvNibKey::columns, columns},
                        {QvNibKey::rowHeight, 24.0}};
    if (withHeaderAndCorner) {
        values.insert(QvNibKey::headerViewFrame, QRectF(0, 0, size.width(), kHeaderHeight));
        values.insert(QvNibKey::cornerViewFrame, QRectF(0, 0, 15, kHeaderHeight));
    }
    return values;
}

// Rows of values by column identifier; remembers every value set.
class Rows : public QvTableViewDataSource
{
public:
    Rows()
        : QvTableViewDataSource({QStringLiteral("numberOfRowsInTableView"),
                                 QStringLiteral("tableViewObjectValueForTableColumnRow"),
                                 QStringLiteral("tableViewSetObjectValueForTableColumnRow")})
    {
    }

    int numberOfRowsInTableView(QvPlainTableView *) override { return int(rows.size()); }
    QVariant tableViewObjectValueForTableColumnRow(QvPlainTableView *, QvTableColumn *column, int row) override
    {
        return rows[size_t(row)].value(column->identifier());
    }
    void tableViewSetObjectValueForTableColumnRow(QvPlainTableView *, const QVariant &value, QvTableColumn *column,
                                                  int row) override
    {
        set.push_back({column->identifier(), row, value});
        rows[size_t(row)].insert(column->identifier(), value);
    }

    struct Set
    {
        QString column;
        int row;
        QVariant value;
    };
    std::vector<QVariantMap> rows;
    std::vector<Set> set;
};

// What the cell draws over a clear image of that size.
template<class Cell>
QImage drawn(Cell &cell, QWidget *view, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    cell.drawWithFrame(painter, QRectF(QPointF(0, 0), QSizeF(size)), view);
    return image;
}

// A shown, active window that takes the widget and holds it at (0, 0).
struct Window
{
    explicit Window(std::unique_ptr<QWidget> owned, QSize size = QSize(420, 240))
    {
        QWidget *content = owned.release();
        content->setParent(&window); // the window owns it now
        content->move(0, 0);
        window.resize(size);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
    bool active = false;
};

} // namespace QvTableTests
