#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvFieldEditor.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>

QV_SKIN_TOOLKIT_CLASS(QvPlainTextField)

QvPlainTextField::QvPlainTextField(QWidget *parent)
    : QvControl(parent)
{
    setCell(makeDefaultCell());
    // A new field is editable, as the platform makes it; nibs say otherwise.
    setEditable(true);
}

QvPlainTextField::~QvPlainTextField() = default;

void QvPlainTextField::initWithCoder(const QVariantMap &values)
{
    QvControl::initWithCoder(values);
    updateFocusPolicyFromCell();
}

std::unique_ptr<QvCell> QvPlainTextField::makeDefaultCell() const
{
    return std::make_unique<QvPlainTextFieldCell>();
}

QvPlainTextFieldCell *QvPlainTextField::textFieldCell() const
{
    return dynamic_cast<QvPlainTextFieldCell *>(cell());
}

QString QvPlainTextField::stringValue() const
{
    return cell() ? cell()->title() : QString();
}

void QvPlainTextField::setStringValue(const QString &value)
{
    if (QvPlainTextFieldCell *textCell = textFieldCell())
        textCell->setStringValue(value);
    else if (cell())
        cell()->setTitle(value);
    update();
}

void QvPlainTextField::setAttributedStringValue(const QTextDocument &document)
{
    if (QvPlainTextFieldCell *textCell = textFieldCell())
        textCell->setAttributedStringValue(document);
    update();
}

const QTextDocument *QvPlainTextField::attributedStringValue() const
{
    const QvPlainTextFieldCell *textCell = textFieldCell();
    return textCell ? textCell->attributedStringValue() : nullptr;
}

QColor QvPlainTextField::textColor() const
{
    const QvPlainTextFieldCell *textCell = textFieldCell();
    return textCell ? textCell->textColor() : QColor();
}

void QvPlainTextField::setTextColor(const QColor &color)
{
    if (QvPlainTextFieldCell *textCell = textFieldCell())
        textCell->setTextColor(color);
    update();
}

QFont QvPlainTextField::font() const
{
    return cell() ? cell()->font() : QWidget::font();
}

void QvPlainTextField::setFont(const QFont &font)
{
    if (cell())
        cell()->setFont(font);
    update();
}

bool QvPlainTextField::isEditable() const
{
    const QvPlainTextFieldCell *textCell = textFieldCell();
    return textCell && textCell->isEditable();
}

void QvPlainTextField::setEditable(bool editable)
{
    if (QvPlainTextFieldCell *textCell = textFieldCell())
        textCell->setEditable(editable);
    updateFocusPolicyFromCell();
}

bool QvPlainTextField::isSelectable() const
{
    const QvPlainTextFieldCell *textCell = textFieldCell();
    return textCell && textCell->isSelectable();
}

void QvPlainTextField::setSelectable(bool selectable)
{
    if (QvPlainTextFieldCell *textCell = textFieldCell())
        textCell->setSelectable(selectable);
    updateFocusPolicyFromCell();
}

QvFocusRingType QvPlainTextField::focusRingType() const
{
    const QvPlainTextFieldCell *textCell = textFieldCell();
    return textCell ? textCell->focusRingType() : QvFocusRingType::Default;
}

void QvPlainTextField::setFocusRingType(QvFocusRingType type)
{
    if (QvPlainTextFieldCell *textCell = textFieldCell())
        textCell->setFocusRingType(type);
}

bool QvPlainTextField::acceptsFirstResponder() const
{
    return isEnabled() && (isEditable() || isSelectable());
}

void QvPlainTextField::updateFocusPolicyFromCell()
{
    setFocusPolicy(acceptsFirstResponder() ? Qt::StrongFocus : Qt::NoFocus);
}

bool QvPlainTextField::becomeFirstResponder()
{
    if (!acceptsFirstResponder())
        return false;
    if (QvFieldEditor *editor = QvFieldEditor::forWindow(window(), true)) {
        editor->beginEditing(*this);
        placeEditor(*editor);
    }
    update();
    return true;
}

QvFieldEditor *QvPlainTextField::currentEditor() const
{
    QvFieldEditor *editor = QvFieldEditor::forWindow(window(), false);
    return editor && editor->delegate() == this && editor->isVisible() ? editor : nullptr;
}

void QvPlainTextField::placeEditor(QvFieldEditor &editor) const
{
    // Over the text rectangle, its text where the cell draws it: QLineEdit
    // keeps a 2-pixel margin at the left and centres its line vertically.
    const QRectF text = cell() ? cell()->titleRectForBounds(QRectF(rect())) : QRectF(rect());
    const qreal line = QFontMetricsF(editor.font()).height();
    const QRectF placed(text.left() - 2, text.top() - 1, text.width() + 2, line + 2);
    editor.setGeometry(placed.intersected(QRectF(rect())).toAlignedRect());
}

void QvPlainTextField::endEditing()
{
    QvFieldEditor *editor = currentEditor();
    if (!editor)
        return;
    if (cell())
        cell()->setTitle(editor->text());
    editor->stopEditing();
    resignFirstResponder();
    update();
}

void QvPlainTextField::textDidChange(const QString &text)
{
    if (cell())
        cell()->setTitle(text);
}

void QvPlainTextField::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (currentEditor())
        return;
    if (!becomeFirstResponder())
        clearFocus();
}

void QvPlainTextField::focusOutEvent(QFocusEvent *event)
{
    // The focus goes on to the field editor: editing goes on there.
    QWidget::focusOutEvent(event);
}

void QvPlainTextField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        update(); // the key-window looks
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            endEditing();
        updateFocusPolicyFromCell();
    }
    QvControl::changeEvent(event);
}

void QvPlainTextField::resizeEvent(QResizeEvent *event)
{
    QvControl::resizeEvent(event);
    if (QvFieldEditor *editor = currentEditor())
        placeEditor(*editor);
}

void QvPlainTextField::setFrameHeight(double height)
{
    QRect frame = geometry();
    frame.setHeight(int(height));
    setGeometry(frame);
}
