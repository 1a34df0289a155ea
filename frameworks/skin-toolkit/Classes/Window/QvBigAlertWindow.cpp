#include "frameworks/skin-toolkit/Classes/Window/QvBigAlertWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBigAlertWindow)

QvSkinImage QvBigAlertWindow::backdropImage() const
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("big_alert_window_background"), QvImageRole::WindowShade);
    return image;
}

void QvBigAlertWindow::hide()
{
    detach();
    dismissNotices();
}

void QvBigAlertWindow::backdropClicked()
{
    if (isAttached()) {
        detach();
        makeKeyWindow(givenParent());
    }
    dismissNotices();
}

void QvBigAlertWindow::dismissNotices()
{
    if (!_alertWindowDelegate.implementing(QStringLiteral("qvBigAlertWindowDidDismiss")))
        return;
    resignKeyWindow();
    parentBecomeKey();
    report();
}

void QvBigAlertWindow::report()
{
    send(_alertWindowDelegate, QStringLiteral("qvBigAlertWindowDidDismiss"), &QvBigAlertWindowDelegate::qvBigAlertWindowDidDismiss);
}
