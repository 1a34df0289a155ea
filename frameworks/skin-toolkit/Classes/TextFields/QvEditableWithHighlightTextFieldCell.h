#pragma once
// The editable field cell of the key rebinding fields: "rebind_boxring"
// while its field holds the focus flag (key window only), grey 200
// DINPro-Regular 13 text, no inactive-window recolouring. It is redrawn when
// its look changes and never from its own drawing. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

class QvEditableWithHighlightTextFieldCell : public QvSkinnedTextFieldCell
{
public:
    QvEditableWithHighlightTextFieldCell();

    [[nodiscard]] bool isFocused() const { return _isFocused; }
    void setIsFocused(bool focused) { _isFocused = focused; }

protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
    [[nodiscard]] bool focusFlag() const override { return _isFocused; }

private:
    bool _isFocused = false;
};
