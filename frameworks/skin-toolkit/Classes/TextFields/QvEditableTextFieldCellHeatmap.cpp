#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextFieldCellHeatmap.h"

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvEditableTextFieldCellHeatmap)

using namespace QvTextFieldLooks;

QvEditableTextFieldCellHeatmap::QvEditableTextFieldCellHeatmap()
{
    setUp(true, std::nullopt, 0);
}

const QvTextFieldLook &QvEditableTextFieldCellHeatmap::look() const
{
    static const QvTextFieldLook classLook = [] {
        QvTextFieldLook look = withColors(grey150());
        setStandardImages(look, "boxring");
        setRegularFont(look, 11);
        look.textRect = [](const QRectF &r) { return QRectF(6, 10, r.width() - 6, r.height()); };
        return look;
    }();
    return classLook;
}
