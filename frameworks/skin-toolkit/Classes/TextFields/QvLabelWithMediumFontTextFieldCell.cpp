#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithMediumFontTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvLabelWithMediumFontTextFieldCell)

QvTextAttributes QvLabelWithMediumFontTextFieldCell::textAttributes() const
{
    return QvLabelText::keepingSize(QvPlainTextFieldCell::textAttributes(), &QvFont::getDefaultMediumFont);
}
