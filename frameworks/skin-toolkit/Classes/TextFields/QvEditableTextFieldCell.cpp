#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvEditableTextFieldCell)

using namespace QvTextFieldLooks;

QvEditableTextFieldCell::QvEditableTextFieldCell()
{
    setUp(true, QvSkinColors::blackColor(), 11);
}

const QvTextFieldLook &QvEditableTextFieldCell::look() const
{
    static const QvTextFieldLook classLook = [] {
        QvTextFieldLook look = withColors(grey150());
        setStandardImages(look, "boxring");
        setRegularFont(look, 11);
        look.textRect = [](const QRectF &r) { return QRectF(6, 4, r.width() - 6, r.height()); };
        return look;
    }();
    return classLook;
}
