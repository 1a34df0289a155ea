#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvBigButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigButtonCell)

const QvThreeLabelLook &QvBigButtonCell::threeLabelLook() const
{
    static const QvThreeLabelLook classLook = [] {
        QvThreeLabelLook look;
        look.push = QvPushButtonLooks::buttonBezel();
        look.fonts = {{{QStringLiteral("DINPro-Regular"), 12.0, 12.0},
                       {QStringLiteral("DINPro-Regular"), 10.0, 10.0},
                       {QStringLiteral("Arial"), 8.0, 7.0}}};
        look.labelColor = QvSkinColors::enabledText();
        look.highlightedLabelColor = QvSkinColors::highlightedText();
        look.left = 85.0;
        look.tops = {7.0, 23.0, 43.0};
        look.narrower = 85.0;
        return look;
    }();
    return classLook;
}
