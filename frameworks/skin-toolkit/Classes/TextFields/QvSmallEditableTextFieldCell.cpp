#include "frameworks/skin-toolkit/Classes/TextFields/QvSmallEditableTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSmallEditableTextFieldCell)

using namespace QvTextFieldLooks;

QvSmallEditableTextFieldCell::QvSmallEditableTextFieldCell()
{
    setUp(true, QvSkinColors::blackColor(), 0);
}

const QvTextFieldLook &QvSmallEditableTextFieldCell::look() const
{
    static const QvTextFieldLook classLook = [] {
        QvTextFieldLook look = withColors(grey200());
        setStandardImages(look, "small_boxring");
        setRegularFont(look, 10);
        look.textRect = [](const QRectF &r) { return QRectF(4, 4, r.width(), r.height()); };
        return look;
    }();
    return classLook;
}
