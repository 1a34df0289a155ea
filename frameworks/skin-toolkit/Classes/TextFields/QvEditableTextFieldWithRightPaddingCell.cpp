#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextFieldWithRightPaddingCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvEditableTextFieldWithRightPaddingCell)

const QvTextFieldLook &QvEditableTextFieldWithRightPaddingCell::look() const
{
    static const QvTextFieldLook classLook = [this] {
        QvTextFieldLook look = QvEditableTextFieldCell::look();
        look.textRect = [](const QRectF &r) { return QRectF(6, 4, r.width() - 30, r.height()); };
        return look;
    }();
    return classLook;
}
