#include "frameworks/skin-toolkit/Classes/Window/QvPopUpWindowContentView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QKeyEvent>
#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvPopUpWindowContentView)

QvPopUpWindowContentView::QvPopUpWindowContentView(QWidget *parent)
    : QvView(parent)
{
}

bool QvPopUpWindowContentView::performKeyEquivalent(QKeyEvent *event)
{
    // The modifiers' own presses are no shortcuts.
    switch (event->key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    default:
        return true;
    }
}

void QvPopUpWindowContentView::mousePressEvent(QMouseEvent *event)
{
    if (_popUpWindowContentViewDelegate
        && _popUpWindowContentViewDelegate->respondsToSelector(QStringLiteral("rcvMouseDownEvent")))
        _popUpWindowContentViewDelegate->rcvMouseDownEvent(event);
    QvView::mousePressEvent(event);
}
