#pragma once
// A field that looks like an editable field (its cell operations work on a
// QvEditableTextFieldCell) but never takes the keyboard focus; a press on
// it followed by a release reports textFieldClicked to its delegate. 26
// high from a nib. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableTextFieldDelegate.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"

class QvClickableTextField : public QvPlainTextField
{
    Q_OBJECT

public:
    explicit QvClickableTextField(QWidget *parent = nullptr);

    void initWithCoder(const QVariantMap &values) override;

    // The delegate (not owned).
    [[nodiscard]] QvClickableTextFieldDelegate *clickableTextFieldDelegate() const { return _delegate; }
    void setClickableTextFieldDelegate(QvClickableTextFieldDelegate *delegate) { _delegate = delegate; }

    void setToErrorBackground(bool error);
    void setBackgroundFillColor(const QColor &color);

    [[nodiscard]] bool acceptsFirstResponder() const override { return false; }
    bool becomeFirstResponder() override { return false; }
    [[nodiscard]] bool hasMouseDown() const { return _hasMouseDown; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool _hasMouseDown = false;
    QvClickableTextFieldDelegate *_delegate = nullptr;
};
