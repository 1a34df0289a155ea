#include "frameworks/skin-toolkit/Classes/TextFields/QvBigLabelTitilliumRegularTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigLabelTitilliumRegularTextFieldCell)

QvTextAttributes QvBigLabelTitilliumRegularTextFieldCell::textAttributes() const
{
    static const QColor color = QvSkinColors::srgb(255, 255, 255);
    return QvLabelText::withFace(QvPlainTextFieldCell::textAttributes(), &QvFont::getDefaultRegularFont, 14, color);
}
