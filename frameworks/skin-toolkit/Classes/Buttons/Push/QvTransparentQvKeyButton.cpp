#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentQvKeyButton.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTransparentQvKeyButton)

void QvTransparentQvKeyButton::initWithFrame(const QRectF &frame)
{
    QvTransparentButton::initWithFrame(frame);
    setIsMouseHovered(false);
}
