#include "frameworks/skin-toolkit/Classes/Window/QvWindowContentView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvWindowContentView)

QvWindowContentView::QvWindowContentView(QWidget *parent)
    : QvView(parent)
{
}

void QvWindowContentView::mousePressEvent(QMouseEvent *event)
{
    if (_windowContentViewDelegate && _windowContentViewDelegate->respondsToSelector(QStringLiteral("mouseDownEvent")))
        _windowContentViewDelegate->mouseDownEvent(event);
    QvView::mousePressEvent(event);
}
