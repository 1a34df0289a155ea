#include "frameworks/skin-toolkit/Classes/Window/QvMouseMatWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMouseMatWindow)

QvSkinImage QvMouseMatWindow::backdropImage() const
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("MouseMatBackgroundWindow"), QvImageRole::WindowShade);
    return image;
}

void QvMouseMatWindow::hide()
{
    removeFromParent();
    resignKeyWindow();
    orderOut();
}

void QvMouseMatWindow::didShow()
{
    makeKeyWindow();
}

void QvMouseMatWindow::report()
{
    send(_mouseMatWindowDelegate, QStringLiteral("qvMouseMatWindowDidDismiss"), &QvMouseMatWindowDelegate::qvMouseMatWindowDidDismiss);
}
