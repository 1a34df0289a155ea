#include "frameworks/skin-toolkit/Classes/Window/QvAlertWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvAlertWindow)

QvSkinImage QvAlertWindow::backdropImage() const
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("alert_window_background"), QvImageRole::WindowShade);
    return image;
}

void QvAlertWindow::hide()
{
    detach();
    resignKeyWindow();
    parentBecomeKey();
    report();
}

void QvAlertWindow::backdropClicked()
{
    if (isAttached()) {
        detach();
        resignKeyWindow();
        parentBecomeKey();
    }
    report();
}

void QvAlertWindow::report()
{
    send(_alertWindowDelegate, QStringLiteral("qvAlertWindowDidDismiss"), &QvAlertWindowDelegate::qvAlertWindowDidDismiss);
}
