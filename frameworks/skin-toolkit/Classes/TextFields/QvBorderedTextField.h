#pragma once
// A text field whose nib frame grows by 10 in width and height (room for
// the bordered cell's box); no cell operations. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"

class QvBorderedTextField : public QvPlainTextField
{
    Q_OBJECT

public:
    using QvPlainTextField::QvPlainTextField;

    void initWithCoder(const QVariantMap &values) override;
};
