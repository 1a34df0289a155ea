#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableDPITextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvEditableDPITextFieldCell)

using namespace QvTextFieldLooks;

QvEditableDPITextFieldCell::QvEditableDPITextFieldCell()
{
    setUp(true, QvSkinColors::blackColor(), 11);
}

const QvTextFieldLook &QvEditableDPITextFieldCell::look() const
{
    static const QvTextFieldLook classLook = [] {
        QvTextFieldLook look = withColors(grey150());
        setStandardImages(look, "boxring");
        setRegularFont(look, 11);
        look.textRect = [](const QRectF &r) { return QRectF(6, 0, r.width() - 6, r.height()); };
        return look;
    }();
    return classLook;
}
