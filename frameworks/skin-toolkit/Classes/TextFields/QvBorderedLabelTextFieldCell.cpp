#include "frameworks/skin-toolkit/Classes/TextFields/QvBorderedLabelTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBorderedLabelTextFieldCell)

using namespace QvTextFieldLooks;

QvBorderedLabelTextFieldCell::QvBorderedLabelTextFieldCell()
{
    setUp(false, std::nullopt, 0);
}

const QvTextFieldLook &QvBorderedLabelTextFieldCell::look() const
{
    static const QvTextFieldLook classLook = [] {
        QvTextFieldLook look = withColors(grey150());
        look.background = background("EditableTextBackground");
        look.focusRing = focusRing("boxring");
        setRegularFont(look, 11);
        look.textRect = [](const QRectF &r) { return QRectF(6, 4, r.width() - 25, r.height()); };
        look.recoloursInInactiveWindow = false;
        look.drawing = QvTextFieldLook::Drawing::BackgroundOnly;
        return look;
    }();
    return classLook;
}
