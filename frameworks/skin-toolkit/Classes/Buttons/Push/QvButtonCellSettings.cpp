#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCellSettings.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvButtonCellSettings)

using namespace QvPushButtonLooks;

namespace {

constexpr auto kUnderlinedIdentifier = "HAND";

QvPushButtonLook &classLook()
{
    static QvPushButtonLook classLook = [] {
        QvPushButtonLook look = standard();
        look.normalImage = panel("barbutton");
        look.pressedImage = pressed("barbutton_selected");
        look.font = QvPushButtonLook::Font::CellSize;
        look.enabledColor = QvSkinColors::lightGrayColor();
        look.disabledColor = QvSkinColors::calibratedWhite(0.4f, 0.75f);
        look.disabled = QvPushButtonLook::Disabled::SettingsTitle;
        return look;
    }();
    return classLook;
}

} // namespace

const QvPushButtonLook &QvButtonCellSettings::look() const
{
    return classLook();
}

void QvButtonCellSettings::setTextColor(const QColor &color)
{
    classLook().enabledColor = color;
}

QvTextAttributes QvButtonCellSettings::textAttributes() const
{
    QvTextAttributes attributes = QvSkinnedButtonCell::textAttributes();
    attributes.underline = identifier() == QLatin1String(kUnderlinedIdentifier);
    return attributes;
}
