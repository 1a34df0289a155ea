#include "frameworks/skin-toolkit/Classes/TextFields/QvBigLabelStatsTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigLabelStatsTextFieldCell)

QvTextAttributes QvBigLabelStatsTextFieldCell::textAttributes() const
{
    static const QColor color = QvSkinColors::srgb(0, 255, 0);
    return QvLabelText::withFace(QvPlainTextFieldCell::textAttributes(), &QvFont::getDefaultTitilliumThinFont, 19, color);
}
