#pragma once
// The field editor: one QLineEdit per window that a text field shows over
// its text rectangle while it is being edited; the field is its delegate.
// The cells style it through its palette (selection background, the colours
// of selected and other text in an inactive window). Qt has no caret colour
// of its own: the caret takes the text colour. In password mode the text
// stays inside: copy, cut and drag are blocked (QLineEdit's own rule) and
// the accessible text is masked. Main thread.

#include <QLineEdit>
#include <QPointer>

class QvPlainTextField;

class QvFieldEditor : public QLineEdit
{
    Q_OBJECT

public:
    // The window's editor, made when create is true and there is none.
    [[nodiscard]] static QvFieldEditor *forWindow(QWidget *window, bool create);

    [[nodiscard]] QvPlainTextField *delegate() const { return _delegate; }
    // Edits the field: placed over it, its text, font and colour, focused.
    void beginEditing(QvPlainTextField &field);
    // Forgets the field and its text, hidden.
    void stopEditing();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit QvFieldEditor(QWidget *parent);

    QPointer<QvPlainTextField> _delegate;
};
