#include "frameworks/skin-toolkit/Classes/Window/QvPopUpWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopUpWindow)

QvSkinImage QvPopUpWindow::backdropImage() const
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("PopUpWindowWholeImageBackground"), QvImageRole::WindowShade);
    return image;
}

void QvPopUpWindow::hide()
{
    detach();
    report();
    parentBecomeKey();
}

void QvPopUpWindow::report()
{
    send(_popupWindowDelegate, QStringLiteral("qvPopUpWindowDidDismiss"), &QvPopUpWindowDelegate::qvPopUpWindowDidDismiss);
}
