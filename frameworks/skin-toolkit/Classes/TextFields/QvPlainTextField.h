#pragma once
// The platform's text field: a control over a QvPlainTextFieldCell. While it
// is being edited, the window's field editor (QvFieldEditor) lies over its
// text rectangle and holds the keyboard focus, with this field as its
// delegate; editing ends when the focus goes elsewhere in the window (not
// when the window merely becomes inactive). Return sends action(). A secure
// field edits in password mode with its mask character. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvControl.h"

class QvFieldEditor;

class QvPlainTextField : public QvControl
{
    Q_OBJECT

public:
    explicit QvPlainTextField(QWidget *parent = nullptr);
    ~QvPlainTextField() override;

    void initWithCoder(const QVariantMap &values) override;

    // The cell as the text field cell it normally is (null otherwise).
    [[nodiscard]] QvPlainTextFieldCell *textFieldCell() const;

    [[nodiscard]] QString stringValue() const;
    void setStringValue(const QString &value);
    void setAttributedStringValue(const QTextDocument &document);
    [[nodiscard]] const QTextDocument *attributedStringValue() const;
    [[nodiscard]] QColor textColor() const;
    void setTextColor(const QColor &color);
    [[nodiscard]] QFont font() const;
    void setFont(const QFont &font);
    [[nodiscard]] bool isEditable() const;
    void setEditable(bool editable);
    [[nodiscard]] bool isSelectable() const;
    void setSelectable(bool selectable);
    [[nodiscard]] QvFocusRingType focusRingType() const;
    void setFocusRingType(QvFocusRingType type);

    // Secure fields edit in password mode and draw one mask character per
    // character; their text never reaches a log, the clipboard or the
    // accessibility tree.
    [[nodiscard]] virtual bool isSecure() const { return false; }
    [[nodiscard]] QChar maskCharacter() const { return _maskCharacter; }
    void setMaskCharacter(QChar mask) { _maskCharacter = mask; }

    [[nodiscard]] bool acceptsFirstResponder() const override;
    // Starts editing in the field editor when the field is editable or
    // selectable.
    bool becomeFirstResponder() override;

    // The field editor while this field is being edited, else null.
    [[nodiscard]] QvFieldEditor *currentEditor() const;
    // Ends editing: the editor's text becomes the string; the field resigns.
    void endEditing();
    void textDidChange(const QString &text);
    // A height set on loading keeps the origin and the width.
    void setFrameHeight(double height);
    // Takes the keyboard focus only when it accepts the first responder.
    void updateFocusPolicyFromCell();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;

private:
    void placeEditor(QvFieldEditor &editor) const;

    QChar _maskCharacter = QChar(0x2022);
};
