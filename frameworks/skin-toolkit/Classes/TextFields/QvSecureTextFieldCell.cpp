#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSecureTextFieldCell)

using namespace QvTextFieldLooks;

QvSecureTextFieldCell::QvSecureTextFieldCell()
{
    setUp(true, QvSkinColors::blackColor(), 0);
    setFocusRingType(QvFocusRingType::Default);
    setSecure(true);
}

const QvTextFieldLook &QvSecureTextFieldCell::look() const
{
    static const QvTextFieldLook classLook = [] {
        QvTextFieldLook look = withColors(grey200());
        setStandardImages(look, "boxring");
        setRegularFont(look, 13);
        look.textRect = [](const QRectF &r) { return QRectF(4, 4, r.width() - 4, r.height()); };
        look.recoloursInInactiveWindow = false;
        look.focusTestChecksEditor = false;
        return look;
    }();
    return classLook;
}
