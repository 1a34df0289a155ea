#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainSecureTextField.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainSecureTextFieldCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPlainSecureTextField)

QvPlainSecureTextField::QvPlainSecureTextField(QWidget *parent)
    : QvPlainTextField(parent)
{
    setCell(makeDefaultCell());
    setEditable(true);
}

std::unique_ptr<QvCell> QvPlainSecureTextField::makeDefaultCell() const
{
    return std::make_unique<QvPlainSecureTextFieldCell>();
}
