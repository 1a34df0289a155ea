#include "frameworks/skin-toolkit/Classes/Window/QvTopLevelWindow.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"

#include <QMouseEvent>
#include <QWindow>

QvTopLevelWindow::QvTopLevelWindow(QWidget *parent)
    : QvWindow(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

void QvTopLevelWindow::initWithContentRect(const QRect &contentRect, int, int, bool)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setGeometry(contentRect);
    setBackgroundColor(creationColor());
    _updateWindowBackground();
}

void QvTopLevelWindow::initWithCoder(const QVariantMap &values)
{
    QvWindow::initWithCoder(values);
    const auto frame = QvNibKey::nibValue(values, QvNibKey::frame);
    initWithContentRect(frame ? frame->toRectF().toRect() : geometry());
}

QColor QvTopLevelWindow::creationColor() const
{
    return QvSkinColors::clearColor();
}

QvSkinImage QvTopLevelWindow::namedBackdrop(const QString &name) const
{
    return QvSkinImage::imageNamed(name, QvImageRole::WindowPanel);
}

void QvTopLevelWindow::mousePressEvent(QMouseEvent *event)
{
    mouseDown(event);
}

void QvTopLevelWindow::mouseDown(QMouseEvent *event)
{
    endEditing();
    event->accept();
    if (isMovableByWindowBackground() && event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}
