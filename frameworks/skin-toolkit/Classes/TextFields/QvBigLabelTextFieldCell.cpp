#include "frameworks/skin-toolkit/Classes/TextFields/QvBigLabelTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigLabelTextFieldCell)

QvTextAttributes QvBigLabelTextFieldCell::textAttributes() const
{
    static const QColor color = QvSkinColors::srgb(200, 200, 200);
    return QvLabelText::withFace(QvPlainTextFieldCell::textAttributes(), &QvFont::getDefaultMediumFont, 11, color);
}
