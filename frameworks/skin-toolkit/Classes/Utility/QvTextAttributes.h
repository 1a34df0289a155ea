#pragma once
// How a cell draws its text: font, foreground colour, alignment, wrapping,
// tail truncation and underline. A cell's textAttributes() hook returns one,
// built from its base role's. A plain value; main thread for drawing.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

struct QvTextAttributes
{
    QFont font;
    QColor foreground;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool wraps = false;
    bool truncatesTail = false;
    bool underline = false;

    // Draws the text in the rectangle, aligned as set (centred vertically
    // unless the alignment names a vertical one); one line unless it wraps.
    void draw(QPainter &painter, const QString &text, const QRectF &rect) const;
};
