#pragma once
// A hot-spot button as the key pictures' nibs name it: a QvTransparentButton
// whose frame initialiser also clears the hover flag. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentButton.h"

class QvTransparentQvKeyButton : public QvTransparentButton
{
    Q_OBJECT

public:
    using QvTransparentButton::QvTransparentButton;
    void initWithFrame(const QRectF &frame);
};
