#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableCustomTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvEditableCustomTextFieldCell)

using namespace QvTextFieldLooks;

QvEditableCustomTextFieldCell::QvEditableCustomTextFieldCell()
{
    setUp(true, std::nullopt, 0);
}

const QvTextFieldLook &QvEditableCustomTextFieldCell::look() const
{
    static const QvTextFieldLook classLook = [] {
        QvTextFieldLook look = withColors(grey150());
        setStandardImages(look, "boxring");
        look.face = &QvFont::getDefaultTitilliumThinFont;
        look.fontSize = 15;
        look.textRect = [](const QRectF &r) { return QRectF(6, 12, r.width() - 6, r.height()); };
        return look;
    }();
    return classLook;
}
