#include "frameworks/skin-toolkit/Classes/Window/QvNotificationWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNotificationWindow)

QvSkinImage QvNotificationWindow::backdropImage() const
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("Notification_With_Transparent_bg"), QvImageRole::WindowShade);
    return image;
}

void QvNotificationWindow::hide()
{
    detach();
}

void QvNotificationWindow::awakeFromNib()
{
    QvOverlayWindow::awakeFromNib();
    setMouseTracking(true);
}

void QvNotificationWindow::report()
{
    send(_notificationWindowDelegate, QStringLiteral("qvNotificationWindowDidDismiss"), &QvNotificationWindowDelegate::qvNotificationWindowDidDismiss);
}
