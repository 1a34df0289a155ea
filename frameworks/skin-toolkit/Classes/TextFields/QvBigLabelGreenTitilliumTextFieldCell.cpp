#include "frameworks/skin-toolkit/Classes/TextFields/QvBigLabelGreenTitilliumTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigLabelGreenTitilliumTextFieldCell)

QvTextAttributes QvBigLabelGreenTitilliumTextFieldCell::textAttributes() const
{
    static const QColor color = QvSkinColors::srgb(0, 255, 0);
    return QvLabelText::withFace(QvPlainTextFieldCell::textAttributes(), &QvFont::getDefaultTitilliumThinFont, 15, color);
}
