#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

namespace QvPushButtonLooks {

QvPushButtonLook standard()
{
    QvPushButtonLook look;
    look.enabledColor = QvSkinColors::enabledText();
    look.highlightedColor = QvSkinColors::highlightedText();
    look.disabledColor = QvSkinColors::disabledText();
    return look;
}

QvSkinImage panel(const char *name)
{
    return QvSkinImage::imageNamed(QString::fromLatin1(name), QvImageRole::Panel);
}

QvSkinImage pressed(const char *name)
{
    return QvSkinImage::imageNamed(QString::fromLatin1(name), QvImageRole::PressedPanel);
}

} // namespace QvPushButtonLooks
