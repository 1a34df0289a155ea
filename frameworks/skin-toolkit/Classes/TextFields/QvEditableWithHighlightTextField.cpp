#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableWithHighlightTextField.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableWithHighlightTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldCellOperations.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "platform/foundation/NotificationCenter.h"

QV_SKIN_TOOLKIT_CLASS(QvEditableWithHighlightTextField)

using QvTextFieldCellOperations::expectedCell;

QvEditableWithHighlightTextField::QvEditableWithHighlightTextField(QWidget *parent)
    : QvPlainTextField(parent)
{
    QvTextFieldCellOperations::setUpEditableField(*this);
}

void QvEditableWithHighlightTextField::setToErrorBackground(bool error)
{
    QvTextFieldCellOperations::setToErrorBackground<QvEditableWithHighlightTextFieldCell>(*this, error);
}

void QvEditableWithHighlightTextField::setBackgroundFillColor(const QColor &color)
{
    QvTextFieldCellOperations::setBackgroundFillColor<QvEditableWithHighlightTextFieldCell>(*this, color);
}

bool QvEditableWithHighlightTextField::becomeFirstResponder()
{
    const bool answer = QvPlainTextField::becomeFirstResponder();
    if (auto *cell = expectedCell<QvEditableWithHighlightTextFieldCell>(*this)) {
        cell->setIsFocused(true);
        setNeedsDisplay();
    }
    qv::NotificationCenter::defaultCenter().post(QString::fromLatin1(kBecomeFocusedNotification),
                                                 QVariant::fromValue(static_cast<QObject *>(this)));
    return answer;
}

bool QvEditableWithHighlightTextField::resignFirstResponder()
{
    if (auto *cell = expectedCell<QvEditableWithHighlightTextFieldCell>(*this)) {
        cell->setIsFocused(false);
        setNeedsDisplay();
    }
    return QvPlainTextField::resignFirstResponder();
}
