#include "frameworks/skin-toolkit/Classes/TextFields/QvBigLabelTitilliumTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigLabelTitilliumTextFieldCell)

QvTextAttributes QvBigLabelTitilliumTextFieldCell::textAttributes() const
{
    return QvLabelText::withFace(QvPlainTextFieldCell::textAttributes(), &QvFont::getDefaultRegularFont, 12, interiorColor());
}

QColor QvBigLabelTitilliumTextFieldCell::interiorColor() const
{
    static const QColor enabled = QvSkinColors::calibratedWhite(0.85f, 1.0f);
    static const QColor disabled = QvSkinColors::calibratedWhite(0.25f, 0.25f);
    return isEnabled() ? enabled : disabled;
}
