#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvClickableLabelTextField)

bool QvClickableLabelTextField::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (_delegate && _delegate->respondsToSelector(QStringLiteral("mouseDownEvent")))
            _delegate->mouseDownEvent(static_cast<QMouseEvent *>(event));
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
        if (_delegate && _delegate->respondsToSelector(QStringLiteral("mouseUpEvent")))
            _delegate->mouseUpEvent(static_cast<QMouseEvent *>(event));
        event->accept();
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        event->accept(); // a drag neither selects nor moves the window
        return true;
    default:
        return QvPlainTextField::event(event);
    }
}
