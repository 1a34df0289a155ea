#include "frameworks/skin-toolkit/Classes/Window/QvBindKeyWithBackgroundPopupWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvBindKeyWithBackgroundPopupWindow)

std::unique_ptr<QvBindKeyWithBackgroundPopupWindow>
QvBindKeyWithBackgroundPopupWindow::initWithBindKeyPopUpView(QWidget *view, QWidget *parent, const QImage &backgroundImage)
{
    if (!view)
        return nullptr;
    auto window = std::make_unique<QvBindKeyWithBackgroundPopupWindow>();
    window->_windowBackgroundImage = backgroundImage; // in place before the first rebuild
    window->setUp(view, parent);
    return window;
}

void QvBindKeyWithBackgroundPopupWindow::setWindowBackgroundImage(const QImage &image)
{
    if (!image.isNull() && image.cacheKey() == _windowBackgroundImage.cacheKey())
        return; // the image it already holds
    _windowBackgroundImage = image;
    _updateWindowBackground();
}

QvSkinImage QvBindKeyWithBackgroundPopupWindow::backdropImage() const
{
    return QvSkinImage(_windowBackgroundImage, QvImageRole::WindowShade);
}

void QvBindKeyWithBackgroundPopupWindow::didHide()
{
    returnKeyToParent();
}
