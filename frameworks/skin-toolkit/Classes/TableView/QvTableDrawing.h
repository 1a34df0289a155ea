#pragma once
// Looks that the skinned table cells share: whether a cell shows first
// responder in the key window (its table has the focus and its window is
// active), and the styling of the field editor that edits a table cell.
// No state; main thread.

#include <QColor>
#include <QPointF>

class QvCell;
class QPainter;
class QWidget;

class QvTableDrawing
{
public:
    [[nodiscard]] static bool showsFirstResponderInKeyWindow(const QvCell &cell);
    // The text colour of the dark tables' cells: the highlighted colour while
    // the cell is highlighted, unless it shows first responder in the key
    // window; the normal colour otherwise.
    [[nodiscard]] static QColor textColor(const QvCell &cell, const QColor &normal, const QColor &highlighted);
    // The selection background of the window's field editor (where it has
    // one); the caret keeps the text colour, as Qt has no caret colour.
    static void setFieldEditorSelectionColor(QWidget *view, const QColor &color);
    // The import/export list's divider "div" in its own size from the point
    // (a grey line to the right edge where the image is missing).
    static void drawDivider(QPainter &painter, QPointF at, qreal rightEdge);
};
