#include "frameworks/skin-toolkit/Classes/TextFields/QvFieldEditor.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QProxyStyle>

namespace {

// Draws the password mask with the field's own character.
class MaskStyle final : public QProxyStyle
{
public:
    explicit MaskStyle(QChar mask)
        : _mask(mask)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return _mask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    [[nodiscard]] QChar mask() const { return _mask; }

private:
    QChar _mask;
};

} // namespace

QvFieldEditor::QvFieldEditor(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    hide();
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (_delegate)
            _delegate->textDidChange(text);
    });
}

QvFieldEditor *QvFieldEditor::forWindow(QWidget *window, bool create)
{
    if (!window)
        return nullptr;
    if (auto *editor = window->findChild<QvFieldEditor *>())
        return editor;
    return create ? new QvFieldEditor(window) : nullptr; // owned by the window
}

void QvFieldEditor::beginEditing(QvPlainTextField &field)
{
    _delegate = &field;
    if (parentWidget() != &field)
        setParent(&field);
    const bool secure = field.isSecure()
        || (field.textFieldCell() && field.textFieldCell()->isSecure());
    if (secure) {
        auto *mask = dynamic_cast<MaskStyle *>(style());
        if (!mask || mask->mask() != field.maskCharacter()) {
            auto *masked = new MaskStyle(field.maskCharacter());
            masked->setParent(this);
            setStyle(masked);
        }
        setEchoMode(QLineEdit::Password);
        setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    } else {
        setEchoMode(QLineEdit::Normal);
        setInputMethodHints(Qt::ImhNone);
    }
    setReadOnly(!field.isEditable());
    QvCell *cell = field.cell();
    setFont(cell ? cell->textAttributes().font : field.font());
    setAlignment(cell ? (cell->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    QPalette colors = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Text, field.textColor());
        colors.setColor(group, QPalette::Base, Qt::transparent);
        colors.setColor(group, QPalette::Window, Qt::transparent);
    }
    setPalette(colors);
    setText(field.stringValue());
    selectAll();
    show();
    setFocus(Qt::OtherFocusReason);
}

void QvFieldEditor::stopEditing()
{
    _delegate = nullptr;
    hide();
    clear();
    setEchoMode(QLineEdit::Normal);
}

void QvFieldEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // An inactive window or a popup keeps the editing going.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (QvPlainTextField *field = _delegate)
        field->endEditing();
}

void QvFieldEditor::keyPressEvent(QKeyEvent *event)
{
    // A password can be neither copied nor cut.
    if (echoMode() != QLineEdit::Normal && (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut))) {
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && _delegate) {
        _delegate->textDidChange(text());
        _delegate->sendAction();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
