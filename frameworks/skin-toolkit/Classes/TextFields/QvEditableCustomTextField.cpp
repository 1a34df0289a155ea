#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableCustomTextField.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableCustomTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldCellOperations.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvEditableCustomTextField)

QvEditableCustomTextField::QvEditableCustomTextField(QWidget *parent)
    : QvPlainTextField(parent)
{
    QvTextFieldCellOperations::setUpEditableField(*this);
}

void QvEditableCustomTextField::initWithCoder(const QVariantMap &values)
{
    QvPlainTextField::initWithCoder(values);
    QvTextFieldCellOperations::setUpEditableField(*this, nibHeight());
}

void QvEditableCustomTextField::setToErrorBackground(bool error)
{
    QvTextFieldCellOperations::setToErrorBackground<QvEditableCustomTextFieldCell>(*this, error);
}

void QvEditableCustomTextField::setBackgroundFillColor(const QColor &color)
{
    QvTextFieldCellOperations::setBackgroundFillColor<QvEditableCustomTextFieldCell>(*this, color);
}

bool QvEditableCustomTextField::becomeFirstResponder()
{
    const bool answer = QvPlainTextField::becomeFirstResponder();
    QvTextFieldCellOperations::showFocusLook<QvEditableCustomTextFieldCell>(*this);
    return answer;
}
