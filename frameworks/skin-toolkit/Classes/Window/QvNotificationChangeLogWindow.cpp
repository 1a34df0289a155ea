#include "frameworks/skin-toolkit/Classes/Window/QvNotificationChangeLogWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNotificationChangeLogWindow)

QvSkinImage QvNotificationChangeLogWindow::backdropImage() const
{
    static const QvSkinImage image = namedBackdrop(QStringLiteral("releaselog_tooltip"));
    return image;
}

void QvNotificationChangeLogWindow::didShow()
{
    sendResignKeyWindow(givenParent());
}
