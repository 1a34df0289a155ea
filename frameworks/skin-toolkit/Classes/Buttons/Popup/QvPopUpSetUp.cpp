#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenu.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"

#include <QWidget>

namespace QvPopUpSetUp {

void switchOffPadding(QvPlainMenu &menu)
{
    menu.setHasPadding(false, QvMenuEdge::top);
    menu.setHasPadding(false, QvMenuEdge::bottom);
}

QRectF lowered(const QRectF &frame)
{
    return frame.adjusted(0, 0, 0, -QvPopUpLook::frameHeightLoss);
}

void lowerCodedFrame(QWidget &button, const QVariantMap &values)
{
    if (QvNibKey::nibValue(values, QvNibKey::frame))
        button.resize(button.width(), button.height() - QvPopUpLook::frameHeightLoss);
}

} // namespace QvPopUpSetUp
