#pragma once
// The platform's secure text field: a text field that edits in password
// mode and starts with a secure cell. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"

class QvPlainSecureTextField : public QvPlainTextField
{
    Q_OBJECT

public:
    explicit QvPlainSecureTextField(QWidget *parent = nullptr);

    [[nodiscard]] bool isSecure() const override { return true; }

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};
