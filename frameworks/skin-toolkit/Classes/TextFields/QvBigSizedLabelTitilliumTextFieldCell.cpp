#include "frameworks/skin-toolkit/Classes/TextFields/QvBigSizedLabelTitilliumTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigSizedLabelTitilliumTextFieldCell)

QvTextAttributes QvBigSizedLabelTitilliumTextFieldCell::textAttributes() const
{
    return QvLabelText::withFace(QvPlainTextFieldCell::textAttributes(), &QvFont::getDefaultRegularFont, 15, interiorColor());
}

QColor QvBigSizedLabelTitilliumTextFieldCell::interiorColor() const
{
    static const QColor enabled = QvSkinColors::calibratedWhite(0.9f, 1.0f);
    static const QColor disabled = QvSkinColors::calibratedWhite(0.25f, 1.0f);
    return isEnabled() ? enabled : disabled;
}
