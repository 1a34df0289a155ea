#pragma once
// The password field: a secure field with the mask character "*", white
// text, focus ring none, 26 high from a nib; marks wrong input with the
// error image of a QvSecureTextFieldCell. Its text is never logged, copied
// or given to accessibility. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainSecureTextField.h"

class QvSecureTextField : public QvPlainSecureTextField
{
    Q_OBJECT

public:
    static constexpr char16_t kMaskCharacter = u'*';

    explicit QvSecureTextField(QWidget *parent = nullptr);

    void initWithCoder(const QVariantMap &values) override;
    void setToErrorBackground(bool error);
    void setBackgroundFillColor(const QColor &color);
    bool becomeFirstResponder() override;
};
