#include "frameworks/skin-toolkit/Classes/Window/QvSensitivityStagesWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSensitivityStagesWindow)

QvSkinImage QvSensitivityStagesWindow::backdropImage() const
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("Sensitivity_bgd_with_transparent_bg"), QvImageRole::WindowShade);
    return image;
}

void QvSensitivityStagesWindow::hide()
{
    detach();
}

void QvSensitivityStagesWindow::report()
{
    send(_sensitivityStagesWindowDelegate, QStringLiteral("qvQvSensitivityStagesWindowDidDismiss"), &QvSensitivityStagesWindowDelegate::qvQvSensitivityStagesWindowDidDismiss);
}
