#include "frameworks/skin-toolkit/Classes/TextFields/QvBigEditableTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigEditableTextFieldCell)

using namespace QvTextFieldLooks;

QvBigEditableTextFieldCell::QvBigEditableTextFieldCell()
{
    setUp(true, QvSkinColors::blackColor(), 13);
    setFillColors(QvSkinColors::whiteColor(), QvSkinColors::whiteColor());
}

const QvTextFieldLook &QvBigEditableTextFieldCell::look() const
{
    static const QvTextFieldLook classLook = [] {
        QvTextFieldLook look = withColors(QvSkinColors::calibratedWhite(0.8f, 1.0f));
        look.selectedText = QvSkinColors::greenColor();
        look.background = background("EditableGrayTextBackground");
        look.error = error("EditableTextBackgroundError");
        look.focusRing = focusRing("boxring"); // loaded, never drawn
        setRegularFont(look, 13);
        look.textRect = [](const QRectF &r) { return QRectF(6, 4, r.width() - 6, r.height()); };
        look.drawing = QvTextFieldLook::Drawing::DrawnFocusRing;
        return look;
    }();
    return classLook;
}
