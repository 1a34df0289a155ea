#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLooks.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

namespace QvToggleLooks {

namespace {

QvToggleLook toggleStandardLook(QvSkinImage on, QvSkinImage off)
{
    QvToggleLook look;
    look.onImage = std::move(on);
    look.offImage = std::move(off);
    look.enabledColor = QvSkinColors::enabledText();
    look.disabledColor = QvSkinColors::disabledText();
    return look;
}

QvSkinImage image(const char *fileName, QvImageRole role)
{
    return QvSkinImage::imageResource(QString::fromLatin1(fileName), role);
}

} // namespace

QvToggleLook checkbox(const char *checked, const char *unchecked)
{
    QvToggleLook look =
        toggleStandardLook(image(checked, QvImageRole::CheckedCheckBox), image(unchecked, QvImageRole::CheckBox));
    look.titleFromBounds = true;
    return look;
}

QvToggleLook radio(const char *on, const char *off)
{
    QvToggleLook look = toggleStandardLook(image(on, QvImageRole::SelectedRadioDot), image(off, QvImageRole::RadioDot));
    look.imageSize = QvToggleLook::ImageSize::Own;
    return look;
}

QvToggleLook radio20(const char *on, const char *off)
{
    QvToggleLook look = toggleStandardLook(image(on, QvImageRole::SelectedRadioDot), image(off, QvImageRole::RadioDot));
    look.imageFrameChange = QRectF(0, 2.0, 2.0, 2.0);
    look.drawingFrameChange = QRectF(0, -2.0, 2.0, 2.0);
    return look;
}

QColor faintDisabled()
{
    return QvSkinColors::srgb(75, 75, 75, 0.2);
}

} // namespace QvToggleLooks
