#pragma once
// The password field cell: the reference images, grey 200 DINPro-Regular 13
// masked text at (4, 4), no inactive-window recolouring.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

class QvSecureTextFieldCell : public QvSkinnedTextFieldCell
{
public:
    QvSecureTextFieldCell();

protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
};
