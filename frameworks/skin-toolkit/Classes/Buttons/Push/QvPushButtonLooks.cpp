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

QvPushButtonLook buttonBezel()
{
    QvPushButtonLook look = standard();
    look.normalImage = panel("button");
    look.pressedImage = pressed("button_ON");
    look.disabled = QvPushButtonLook::Disabled::None;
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

QvPushButtonLook sync(const char *normalImage)
{
    QvPushButtonLook look = standard();
    look.normalImage = panel(normalImage);
    look.pressedImage = pressed("SyncBtn_ON");
    look.disabledImage = QvSkinImage::imageNamed(QStringLiteral("SyncBtn_Disable"), QvImageRole::DisabledOverlay);
    look.bezel = QvPushButtonLook::Bezel::SyncImages;
    look.disabled = QvPushButtonLook::Disabled::Image;
    return look;
}

} // namespace QvPushButtonLooks
