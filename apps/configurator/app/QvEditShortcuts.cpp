#include "apps/configurator/app/QvEditShortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>

const char *QvEditShortcuts::actionForKey(const QKeyEvent &event)
{
    // The keypad flag says where the key is, not which modifier is held.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_X: return "cut";
        case Qt::Key_C: return "copy";
        case Qt::Key_V: return "paste";
        case Qt::Key_Z: return "undo";
        case Qt::Key_A: return "selectAll";
        default: return nullptr;
        }
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_Z)
        return "redo";
    return nullptr;
}

bool QvEditShortcuts::sendEditAction(const QKeyEvent &event)
{
    const char *action = actionForKey(event);
    if (!action)
        return false;
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return false;
    // A widget without the slot leaves the key to normal dispatch.
    const QByteArray signature = QByteArray(action) + "()";
    if (target->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    return QMetaObject::invokeMethod(target, action, Qt::DirectConnection);
}

bool QvEditShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    // The window hands a key on to its focused widget: acting on the widget's
    // copy alone sends the action once.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && sendEditAction(*static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
