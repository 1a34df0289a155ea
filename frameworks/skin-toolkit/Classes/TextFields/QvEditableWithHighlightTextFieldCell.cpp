#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableWithHighlightTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvEditableWithHighlightTextFieldCell)

using namespace QvTextFieldLooks;

QvEditableWithHighlightTextFieldCell::QvEditableWithHighlightTextFieldCell()
{
    setUp(true, std::nullopt, 11);
    setFocusRingType(QvFocusRingType::Default);
}

const QvTextFieldLook &QvEditableWithHighlightTextFieldCell::look() const
{
    static const QvTextFieldLook classLook = [] {
        QvTextFieldLook look = withColors(grey200());
        setStandardImages(look, "rebind_boxring");
        setRegularFont(look, 13);
        look.recoloursInInactiveWindow = false;
        look.drawing = QvTextFieldLook::Drawing::FocusFlag;
        return look;
    }();
    return classLook;
}
