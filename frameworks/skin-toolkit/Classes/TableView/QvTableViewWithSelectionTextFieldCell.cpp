#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewWithSelectionTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvTableDrawing.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvFieldEditor.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvTableViewWithSelectionTextFieldCell)

namespace {

// The selected fill: the "leftnav_hover" image as a pattern.
void fillWithPattern(QPainter &painter, const QRectF &rect)
{
    static const QvSkinImage pattern = QvSkinImage::imageNamed(QStringLiteral("leftnav_hover"), QvImageRole::ListSelection);
    if (pattern.isNull()) {
        pattern.drawInRect(painter, rect);
        return;
    }
    painter.fillRect(rect, QBrush(pattern.image()));
}

QColor editingFill()
{
    return QvSkinColors::calibratedWhite(0.0f, 0.8f);
}

} // namespace

QvTableViewWithSelectionTextFieldCell::QvTableViewWithSelectionTextFieldCell()
{
    setDrawsBackground(false);
    setEditable(true);
}

QvTableViewWithSelectionTextFieldCell &QvTableViewWithSelectionTextFieldCell::initTextCell(const QString &title)
{
    QvPlainTextFieldCell::initTextCell(title);
    setBackgroundColor(QvSkinColors::blackColor());
    return *this;
}

void QvTableViewWithSelectionTextFieldCell::initWithCoder(const QVariantMap &values)
{
    QvPlainTextFieldCell::initWithCoder(values);
    setDrawsBackground(false);
    setBackgroundColor(QvSkinColors::blackColor());
    setEditable(true);
}

bool QvTableViewWithSelectionTextFieldCell::hasFocus(QWidget *controlView) const
{
    QWidget *window = controlView ? controlView->window() : nullptr;
    QvFieldEditor *editor = window ? QvFieldEditor::forWindow(window, false) : nullptr;
    if (!editor || window->focusWidget() != editor)
        return false;
    return editor->parentWidget() == controlView || editor->delegate() == controlView;
}

void QvTableViewWithSelectionTextFieldCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    const bool focused = hasFocus(view);
    const QRectF fill = focused ? QRectF(frame.x() + 1, frame.y() + 1, frame.width() - 1, frame.height() - 2) : frame;
    // The newest look: the title first.
    drawInteriorWithFrame(painter, frame, view);
    if (!isHighlighted())
        return; // the normal fill is clear
    if (focused)
        painter.fillRect(fill, editingFill());
    else
        fillWithPattern(painter, fill);
    QvFieldEditor *editor = view ? QvFieldEditor::forWindow(view->window(), false) : nullptr;
    if (editor && !editor->isReadOnly()) {
        QvTableDrawing::setFieldEditorSelectionColor(view, QvSkinColors::selectedText());
        drawInteriorWithFrame(painter, frame, view);
    } else {
        drawInteriorWithFrame(painter, frame, view); // the title once more
    }
}

QvTextAttributes QvTableViewWithSelectionTextFieldCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainTextFieldCell::textAttributes();
    if (_tableWithSelectionTextAttributes)
        _tableWithSelectionTextAttributes->applyTo(attributes);
    attributes.foreground = isHighlighted() ? QvSkinColors::whiteColor() : QvSkinColors::enabledText();
    return attributes;
}

std::optional<QColor> QvTableViewWithSelectionTextFieldCell::highlightColorWithFrame(const QRectF &, QWidget *) const
{
    return std::nullopt;
}
