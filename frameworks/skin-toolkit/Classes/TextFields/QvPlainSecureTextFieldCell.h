#pragma once
// The platform's secure text field cell: a text field cell that draws one
// mask character per character of its string. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvPlainSecureTextFieldCell : public QvPlainTextFieldCell
{
public:
    [[nodiscard]] bool isSecure() const override { return true; }
};
