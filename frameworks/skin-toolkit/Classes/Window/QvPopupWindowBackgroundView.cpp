#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowBackgroundView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvPopupWindowBackgroundView)

QvPopupWindowBackgroundView::QvPopupWindowBackgroundView(QWidget *parent)
    : QvView(parent)
{
}

void QvPopupWindowBackgroundView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}
