#include "frameworks/skin-toolkit/Classes/Window/QvUpdatingRestartWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvUpdatingRestartWindow)

QvSkinImage QvUpdatingRestartWindow::backdropImage() const
{
    static const QvSkinImage image = namedBackdrop(QStringLiteral("updating_restart_bg"));
    return image;
}
