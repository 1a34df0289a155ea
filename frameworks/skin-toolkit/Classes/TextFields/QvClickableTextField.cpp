#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableTextField.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldCellOperations.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvClickableTextField)

namespace {

constexpr double kClickableTextFieldNibHeight = 26;

} // namespace

QvClickableTextField::QvClickableTextField(QWidget *parent)
    : QvPlainTextField(parent)
{
    updateFocusPolicyFromCell();
}

void QvClickableTextField::initWithCoder(const QVariantMap &values)
{
    QvPlainTextField::initWithCoder(values);
    setFocusRingType(QvFocusRingType::None);
    setFrameHeight(kClickableTextFieldNibHeight);
    _hasMouseDown = false;
    updateFocusPolicyFromCell();
}

void QvClickableTextField::setToErrorBackground(bool error)
{
    QvTextFieldCellOperations::setToErrorBackground<QvEditableTextFieldCell>(*this, error);
}

void QvClickableTextField::setBackgroundFillColor(const QColor &color)
{
    QvTextFieldCellOperations::setBackgroundFillColor<QvEditableTextFieldCell>(*this, color);
}

void QvClickableTextField::mousePressEvent(QMouseEvent *event)
{
    _hasMouseDown = true;
    QvPlainTextField::mousePressEvent(event);
    event->accept(); // the release comes here
}

void QvClickableTextField::mouseReleaseEvent(QMouseEvent *event)
{
    if (_hasMouseDown) {
        if (_delegate && _delegate->respondsToSelector(QStringLiteral("textFieldClicked")))
            _delegate->textFieldClicked();
        _hasMouseDown = false;
    }
    QvPlainTextField::mouseReleaseEvent(event);
}
