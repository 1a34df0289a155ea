#include "frameworks/skin-toolkit/Classes/Window/QvManualCalibrationWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvManualCalibrationWindow)

QvSkinImage QvManualCalibrationWindow::backdropImage() const
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("ManualCalibrationBackgroundWindow"), QvImageRole::WindowShade);
    return image;
}

void QvManualCalibrationWindow::hide()
{
    removeFromParent();
    resignKeyWindow();
    orderOut();
}

void QvManualCalibrationWindow::didShow()
{
    makeKeyWindow();
    setFocus(Qt::OtherFocusReason);
}

void QvManualCalibrationWindow::report()
{
    send(_manualCalibrationWindowDelegate, QStringLiteral("qvManualCalibrationWindowDidDismiss"), &QvManualCalibrationWindowDelegate::qvManualCalibrationWindowDidDismiss);
}
