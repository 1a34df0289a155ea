#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"

#include "frameworks/skin-toolkit/Classes/Window/QvShortcutKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupWindowWithTBG)

void QvPopupWindowWithTBG::setWindowBackgroundImage(const QImage &image)
{
    if (image.cacheKey() == _windowBackgroundImage.cacheKey() && !image.isNull())
        return; // the image it already holds
    _windowBackgroundImage = image;
    _updateWindowBackground();
}

QvSkinImage QvPopupWindowWithTBG::backdropImage() const
{
    return QvSkinImage(_windowBackgroundImage, QvImageRole::WindowShade);
}

void QvPopupWindowWithTBG::show()
{
    _isShowing = true;
    QvOverlayWindow::show();
}

void QvPopupWindowWithTBG::hide()
{
    _isShowing = false;
    removeFromParent();
    resignKeyWindow();
    orderOut();
}

void QvPopupWindowWithTBG::backdropClicked()
{
    if (!_backgroundClickEnabled)
        return;
    if (isAttached()) {
        _isShowing = false;
        detach();
    }
    report();
}

void QvPopupWindowWithTBG::didShow()
{
    makeKeyWindow();
}

bool QvPopupWindowWithTBG::performKeyEquivalent(QKeyEvent *event)
{
    if (isKeyWindow() && QvShortcutKeys::isQuit(event))
        return true;
    return QvOverlayWindow::performKeyEquivalent(event);
}

void QvPopupWindowWithTBG::report()
{
    send(_poupWindowWithTBGDelegate, QStringLiteral("qvPopupWindowWithTBGDidDismiss"),
         &QvPopupWindowWithTBGDelegate::qvPopupWindowWithTBGDidDismiss);
}
