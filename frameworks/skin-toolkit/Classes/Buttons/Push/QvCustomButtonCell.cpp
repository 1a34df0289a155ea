#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvCustomButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvCustomButtonCell)

const QvThreeLabelLook &QvCustomButtonCell::threeLabelLook() const
{
    static const QvThreeLabelLook classLook = [] {
        const QString face = QStringLiteral("Titillium-Regular");
        QvThreeLabelLook look;
        look.push = QvPushButtonLooks::buttonBezel();
        look.push.face = face;
        look.push.fontSize = 15.0;
        look.push.enabledColor = QvSkinColors::whiteColor();
        look.push.highlightedColor = QvSkinColors::whiteColor();
        look.fonts = {{{face, 15.0, 15.0}, {face, 15.0, 15.0}, {face, 15.0, 15.0}}};
        look.labelColor = QvSkinColors::whiteColor();
        look.highlightedLabelColor = QvSkinColors::whiteColor();
        look.left = 11.0;
        look.tops = {8.0, 16.0, 25.0};
        look.narrower = 0.0;
        return look;
    }();
    return classLook;
}
