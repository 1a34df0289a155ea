#include "frameworks/skin-toolkit/Classes/Window/QvAddOnWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvAddOnWindow)

QvSkinImage QvAddOnWindow::backdropImage() const
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("AddOnBackgroundWindow"), QvImageRole::WindowShade);
    return image;
}

void QvAddOnWindow::hide()
{
    detach();
}

void QvAddOnWindow::report()
{
    send(_addOnWindowDelegate, QStringLiteral("qvAddOnWindowDidDismiss"), &QvAddOnWindowwDelegate::qvAddOnWindowDidDismiss);
}
