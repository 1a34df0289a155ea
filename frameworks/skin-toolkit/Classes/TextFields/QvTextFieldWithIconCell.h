#pragma once
// A field cell with an icon at its left: the background box (the focus
// ring while edited), the icon 15 by 15 at (5, 5) of the control view, and
// grey 150 DINPro-Regular 11 text from x 25. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

class QvTextFieldWithIconCell : public QvSkinnedTextFieldCell
{
public:
    QvTextFieldWithIconCell();

    // Keeps the icon (a null image removes it) and redraws.
    void setTextFieldIcon(const QvSkinImage &icon);
    [[nodiscard]] const QvSkinImage &textFieldIcon() const { return _textFieldIcon; }

protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
    void drawIcon(QPainter &painter, QWidget *view) override;

private:
    QvSkinImage _textFieldIcon;
};
