#include "frameworks/skin-toolkit/Classes/Window/QvBindKeyPopUpWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBindKeyPopUpWindow)

QvSkinImage QvBindKeyPopUpWindow::backdropImage() const
{
    static const QvSkinImage image = namedBackdrop(QStringLiteral("AssignedKeyPopUp"));
    return image;
}

void QvBindKeyPopUpWindow::didHide()
{
    returnKeyToParent();
}
