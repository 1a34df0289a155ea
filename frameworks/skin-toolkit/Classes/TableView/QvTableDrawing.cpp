#include "frameworks/skin-toolkit/Classes/TableView/QvTableDrawing.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvFieldEditor.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"
#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

#include <QPainter>

bool QvTableDrawing::showsFirstResponderInKeyWindow(const QvCell &cell)
{
    QWidget *view = cell.controlView();
    return view && view->hasFocus() && view->window() && view->window()->isActiveWindow();
}

QColor QvTableDrawing::textColor(const QvCell &cell, const QColor &normal, const QColor &highlighted)
{
    return cell.isHighlighted() && !showsFirstResponderInKeyWindow(cell) ? highlighted : normal;
}

void QvTableDrawing::setFieldEditorSelectionColor(QWidget *view, const QColor &color)
{
    QvFieldEditor *editor = view ? QvFieldEditor::forWindow(view->window(), false) : nullptr;
    if (!editor)
        return;
    QPalette colors = editor->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colors.setColor(group, QPalette::Highlight, color);
    if (colors != editor->palette())
        editor->setPalette(colors);
}

void QvTableDrawing::drawDivider(QPainter &painter, QPointF at, qreal rightEdge)
{
    static const QvSkinImage divider = QvSkinImage::imageNamed(QStringLiteral("div"), QvImageRole::Outline);
    const QSizeF size = divider.isNull() ? QSizeF(std::max(rightEdge - at.x(), 0.0), 1) : QSizeF(divider.image().size());
    divider.drawInRect(painter, QRectF(at, size));
}
