#include "frameworks/skin-toolkit/Classes/TextFields/QvSmallEditableTextField.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvSmallEditableTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldCellOperations.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSmallEditableTextField)

QvSmallEditableTextField::QvSmallEditableTextField(QWidget *parent)
    : QvPlainTextField(parent)
{
    QvTextFieldCellOperations::setUpEditableField(*this);
}

void QvSmallEditableTextField::initWithCoder(const QVariantMap &values)
{
    QvPlainTextField::initWithCoder(values);
    QvTextFieldCellOperations::setUpEditableField(*this, nibHeight());
}

bool QvSmallEditableTextField::becomeFirstResponder()
{
    const bool answer = QvPlainTextField::becomeFirstResponder();
    QvTextFieldCellOperations::showFocusLook<QvSmallEditableTextFieldCell>(*this);
    return answer;
}
