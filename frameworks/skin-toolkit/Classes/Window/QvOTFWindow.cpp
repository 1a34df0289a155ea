#include "frameworks/skin-toolkit/Classes/Window/QvOTFWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvOTFWindow)

QvSkinImage QvOTFWindow::backdropImage() const
{
    static const QvSkinImage image = namedBackdrop(QStringLiteral("OTFBackgroundImage"));
    return image;
}
