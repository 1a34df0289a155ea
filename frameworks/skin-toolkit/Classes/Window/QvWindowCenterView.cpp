#include "frameworks/skin-toolkit/Classes/Window/QvWindowCenterView.h"

#include "frameworks/skin-toolkit/Classes/Window/QvWindow.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvWindowCenterView)

QvWindowCenterView::QvWindowCenterView(QWidget *parent)
    : QvView(parent)
{
}

void QvWindowCenterView::mousePressEvent(QMouseEvent *event)
{
    if (QvWindow *window = QvWindow::windowOf(this))
        window->endEditing();
    event->accept();
}
