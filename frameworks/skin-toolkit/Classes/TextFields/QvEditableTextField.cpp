#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextField.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldCellOperations.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvEditableTextField)

QvEditableTextField::QvEditableTextField(QWidget *parent)
    : QvPlainTextField(parent)
{
    QvTextFieldCellOperations::setUpEditableField(*this);
}

void QvEditableTextField::initWithCoder(const QVariantMap &values)
{
    QvPlainTextField::initWithCoder(values);
    QvTextFieldCellOperations::setUpEditableField(*this, nibHeight());
}

void QvEditableTextField::setToErrorBackground(bool error)
{
    QvTextFieldCellOperations::setToErrorBackground<QvEditableTextFieldCell>(*this, error);
}

void QvEditableTextField::setBackgroundFillColor(const QColor &color)
{
    QvTextFieldCellOperations::setBackgroundFillColor<QvEditableTextFieldCell>(*this, color);
}

bool QvEditableTextField::becomeFirstResponder()
{
    const bool answer = QvPlainTextField::becomeFirstResponder();
    QvTextFieldCellOperations::showFocusLook<QvEditableTextFieldCell>(*this);
    return answer;
}
