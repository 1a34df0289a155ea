#include "frameworks/skin-toolkit/Classes/Window/QvFlatMainWindow.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvFlatMainWindow)

QvFlatMainWindow::QvFlatMainWindow(QWidget *parent)
    : QvTopLevelWindow(parent)
{
    addStyle(QvWindowStyleMask::resizable);
}

void QvFlatMainWindow::setBackgroundImage(const QImage &image)
{
    if (!image.isNull() && image.cacheKey() == _backgroundImage.cacheKey())
        return;
    _backgroundImage = image;
    _updateWindowBackground();
}

void QvFlatMainWindow::awakeFromNib()
{
    QvTopLevelWindow::awakeFromNib();
    setMouseTracking(true);
}

QColor QvFlatMainWindow::creationColor() const
{
    return QvSkinColors::blackColor();
}

QPixmap QvFlatMainWindow::_drawBackgroundPattern() const
{
    // The window's own black, under the image where one is set.
    QPixmap pattern = blankPattern(QvSkinColors::blackColor());
    if (!_backgroundImage.isNull() && !size().isEmpty()) {
        QPainter painter(&pattern);
        QvSkinImage(_backgroundImage, QvImageRole::Decoration).drawInRect(painter, QRectF(rect()));
    }
    return pattern;
}
