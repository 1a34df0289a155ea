#include "frameworks/skin-toolkit/Classes/Window/QvBalloonWindow.h"

#include <QMouseEvent>

QvBalloonWindow::QvBalloonWindow(QWidget *parent)
    : QvWindow(parent)
{
}

void QvBalloonWindow::setUp(QWidget *view, QWidget *parent)
{
    _view = view;
    adoptParent(parent, false);
    resize(view->size());
    _updateWindowBackground();
    view->setParent(this);
    view->show();
}

void QvBalloonWindow::show(QPoint globalPoint)
{
    _isShown = true;
    QWidget *parent = givenParent();
    QWidget *host = parentWidget();
    move(host ? host->mapFromGlobal(globalPoint) : globalPoint);
    addChildWindow(parent, this);
    if (host)
        QvView::makeFirstResponder(host, nullptr);
    didShow();
}

void QvBalloonWindow::hide()
{
    removeChildWindow(givenParent(), this);
    orderOut();
    _isShown = false;
    didHide();
}

QvSkinImage QvBalloonWindow::namedBackdrop(const QString &name) const
{
    return QvSkinImage::imageNamed(name, QvImageRole::WindowShade);
}

void QvBalloonWindow::returnKeyToParent()
{
    resignKeyWindow();
    makeKeyWindow(givenParent());
}

void QvBalloonWindow::windowDidResize()
{
    _updateWindowBackground();
}

void QvBalloonWindow::mousePressEvent(QMouseEvent *event)
{
    mouseDown(event);
}

void QvBalloonWindow::mouseDown(QMouseEvent *event)
{
    endEditing();
    event->accept();
}
