#include "frameworks/skin-toolkit/Classes/Window/QvMacroPopUpWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvMacroPopUpWindow)

namespace {

const QvSkinImage &backdropImageOfClass()
{
    static const QvSkinImage image =
        QvSkinImage::imageNamed(QStringLiteral("Macro_insertion_window_with_transparent_bg"), QvImageRole::WindowShade);
    return image;
}

const QvSkinImage &maskImage()
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("maskimage"), QvImageRole::Decoration);
    return image;
}

} // namespace

QvMacroPopUpWindow::QvMacroPopUpWindow(QWidget *parent)
    : QvWindow(parent)
{
}

std::unique_ptr<QvMacroPopUpWindow> QvMacroPopUpWindow::initWithRect(const QRectF &, const QRectF &visibleFrame,
                                                                     QWidget *parentWindow, QWidget *view)
{
    if (!view)
        return nullptr;
    auto window = std::make_unique<QvMacroPopUpWindow>();
    window->_view = view;
    const qreal parentHeight = parentWindow ? parentWindow->window()->height() : 0;
    // From y up to y down, once.
    window->_visibleRect = QRectF(visibleFrame.x(), parentHeight - visibleFrame.y() - visibleFrame.height(),
                                  visibleFrame.width(), visibleFrame.height());
    window->adoptParent(parentWindow, true);
    window->_updateWindowBackground();
    view->setParent(window.get());
    view->show();
    return window;
}

void QvMacroPopUpWindow::show()
{
    addChildWindow(givenParent(), this);
}

void QvMacroPopUpWindow::hide()
{
    removeChildWindow(givenParent(), this);
    orderOut();
}

QPixmap QvMacroPopUpWindow::_drawBackgroundPattern() const
{
    QPixmap pattern = blankPattern();
    if (size().isEmpty())
        return pattern;
    QPainter painter(&pattern);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF whole(rect());
    if (backdropImageOfClass().isNull())
        QvFlatFallback::draw(painter, backdropImageOfClass().role(), whole);
    else
        painter.drawImage(whole, backdropImageOfClass().image());
    if (_visibleRect.isEmpty())
        return pattern;
    // The mask's pixels replace the backdrop's; without a mask the visible
    // frame is left clear, so the parent shows there.
    if (maskImage().isNull())
        painter.fillRect(_visibleRect, Qt::transparent);
    else
        painter.drawImage(_visibleRect, maskImage().image());
    return pattern;
}

void QvMacroPopUpWindow::windowDidResize()
{
    _updateWindowBackground();
}

void QvMacroPopUpWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}
