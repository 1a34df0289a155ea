#include "frameworks/skin-toolkit/Classes/Window/QvBigPopUpWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigPopUpWindow)

QvSkinImage QvBigPopUpWindow::backdropImage() const
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("BigPopUpWindowWholeImageBackground"), QvImageRole::WindowShade);
    return image;
}

void QvBigPopUpWindow::show()
{
    _isShowing = true;
    QvOverlayWindow::show();
}

void QvBigPopUpWindow::hide()
{
    detach();
    report();
    _isShowing = false;
    parentBecomeKey();
}

void QvBigPopUpWindow::backdropClicked()
{
    if (isAttached()) {
        _isShowing = false;
        detach();
    }
    report();
}

void QvBigPopUpWindow::report()
{
    send(_popupWindowDelegate, QStringLiteral("qvPopUpWindowDidDismiss"), &QvBigPopUpWindowDelegate::qvPopUpWindowDidDismiss);
}
