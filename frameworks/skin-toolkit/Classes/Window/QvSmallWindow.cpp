#include "frameworks/skin-toolkit/Classes/Window/QvSmallWindow.h"

#include "frameworks/skin-toolkit/Classes/Window/QvShortcutKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSmallWindow)

QvSkinImage QvSmallWindow::backdropImage() const
{
    static const QvSkinImage image = namedBackdrop(QStringLiteral("SmallWindowBackground"));
    return image;
}

bool QvSmallWindow::performKeyEquivalent(QKeyEvent *event)
{
    if (isKeyWindow() && QvShortcutKeys::isQuit(event))
        return true;
    return QvTopLevelWindow::performKeyEquivalent(event);
}
