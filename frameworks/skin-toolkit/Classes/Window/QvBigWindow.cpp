#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QKeyEvent>
#include <QWheelEvent>

QV_SKIN_TOOLKIT_CLASS(QvBigWindow)

void QvBigWindow::setBackgroundImage(const QImage &image)
{
    if (!image.isNull() && image.cacheKey() == _backgroundImage.cacheKey())
        return; // the image it already holds
    _backgroundImage = image;
    _updateWindowBackground();
}

QvSkinImage QvBigWindow::backdropImage() const
{
    if (!_backgroundImage.isNull())
        return QvSkinImage(_backgroundImage, QvImageRole::WindowPanel);
    static const QvSkinImage image = namedBackdrop(QStringLiteral("BigWindowBackground"));
    return image;
}

void QvBigWindow::awakeFromNib()
{
    QvTopLevelWindow::awakeFromNib();
    setMouseTracking(true);
}

void QvBigWindow::keyPressEvent(QKeyEvent *event)
{
    keyDown(event);
}

void QvBigWindow::keyReleaseEvent(QKeyEvent *event)
{
    keyUp(event);
}

void QvBigWindow::wheelEvent(QWheelEvent *event)
{
    scrollWheel(event);
}

void QvBigWindow::keyDown(QKeyEvent *event)
{
    if (QvBigWindowDelegate *delegate = mBigWindowDelegate.implementing(QStringLiteral("bigWindowKeyDown")))
        delegate->bigWindowKeyDown(event);
    event->accept();
}

void QvBigWindow::keyUp(QKeyEvent *event)
{
    if (QvBigWindowDelegate *delegate = mBigWindowDelegate.implementing(QStringLiteral("bigWindowKeyUp")))
        delegate->bigWindowKeyUp(event);
    event->accept();
}

void QvBigWindow::scrollWheel(QWheelEvent *event)
{
    QvTopLevelWindow::wheelEvent(event);
    if (QvBigWindowDelegate *delegate = mBigWindowDelegate.implementing(QStringLiteral("bigWindowScrollWheel")))
        delegate->bigWindowScrollWheel(event);
}
