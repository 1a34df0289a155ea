#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentKeyButton.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTransparentKeyButton)

void QvTransparentKeyButton::initWithFrame(const QRectF &frame)
{
    QvTransparentButton::initWithFrame(frame);
    setIsMouseHovered(false);
}
