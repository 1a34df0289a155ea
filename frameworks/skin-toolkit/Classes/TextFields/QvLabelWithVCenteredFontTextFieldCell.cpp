#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithVCenteredFontTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvLabelWithVCenteredFontTextFieldCell)

QvTextAttributes QvLabelWithVCenteredFontTextFieldCell::textAttributes() const
{
    return QvLabelText::keepingSize(QvPlainTextFieldCell::textAttributes(), &QvFont::getDefaultLightFont);
}

void QvLabelWithVCenteredFontTextFieldCell::initWithCoder(const QVariantMap &values)
{
    QvPlainTextFieldCell::initWithCoder(values);
    setVerticallyCentered(true);
}
