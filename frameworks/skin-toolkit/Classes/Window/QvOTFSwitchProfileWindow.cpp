#include "frameworks/skin-toolkit/Classes/Window/QvOTFSwitchProfileWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvOTFSwitchProfileWindow)

QvSkinImage QvOTFSwitchProfileWindow::backdropImage() const
{
    static const QvSkinImage image = namedBackdrop(QStringLiteral("maskimage"));
    return image;
}
