#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithFontTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvLabelWithFontTextFieldCell)

QvTextAttributes QvLabelWithFontTextFieldCell::textAttributes() const
{
    return QvLabelText::keepingSize(QvPlainTextFieldCell::textAttributes(), &QvFont::getDefaultLightFont);
}
