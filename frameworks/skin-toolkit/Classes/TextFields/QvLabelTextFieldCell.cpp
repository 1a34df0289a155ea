#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvLabelTextFieldCell)

QvTextAttributes QvLabelTextFieldCell::textAttributes() const
{
    static const QColor color = QvSkinColors::srgb(150, 150, 150);
    return QvLabelText::withFace(QvPlainTextFieldCell::textAttributes(), &QvFont::getDefaultRegularFont, 10, color);
}
