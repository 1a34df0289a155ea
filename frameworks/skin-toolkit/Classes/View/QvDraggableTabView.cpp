#include "frameworks/skin-toolkit/Classes/View/QvDraggableTabView.h"

QvDraggableTabView::QvDraggableTabView(QWidget *parent)
    : QvPlainTabView(parent)
{
}

QvDraggableTabView::~QvDraggableTabView() = default;

void QvDraggableTabView::initWithCoder(const QVariantMap &values)
{
    QvPlainTabView::initWithCoder(values);
    setGeometry(geometry());
    _canDrag = false;
}

void QvDraggableTabView::mouseDown(QMouseEvent *event)
{
    endEditingUnlessFocused();
    QvPlainTabView::mouseDown(event);
}
