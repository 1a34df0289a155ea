#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldCellOperations.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSecureTextField)

namespace {

constexpr double kSecureTextFieldNibHeight = 26;

} // namespace

QvSecureTextField::QvSecureTextField(QWidget *parent)
    : QvPlainSecureTextField(parent)
{
    setMaskCharacter(QChar(kMaskCharacter));
    setFocusRingType(QvFocusRingType::None);
    QvTextFieldCellOperations::setUpEditableField(*this);
}

void QvSecureTextField::initWithCoder(const QVariantMap &values)
{
    QvPlainSecureTextField::initWithCoder(values);
    setMaskCharacter(QChar(kMaskCharacter));
    QvTextFieldCellOperations::setUpEditableField(*this, kSecureTextFieldNibHeight);
}

void QvSecureTextField::setToErrorBackground(bool error)
{
    QvTextFieldCellOperations::setToErrorBackground<QvSecureTextFieldCell>(*this, error);
}

void QvSecureTextField::setBackgroundFillColor(const QColor &color)
{
    QvTextFieldCellOperations::setBackgroundFillColor<QvSecureTextFieldCell>(*this, color);
}

bool QvSecureTextField::becomeFirstResponder()
{
    const bool answer = QvPlainSecureTextField::becomeFirstResponder();
    QvTextFieldCellOperations::showFocusLook<QvSecureTextFieldCell>(*this);
    return answer;
}
