#pragma once
// The configurator's edit shortcuts: an application-wide event filter that
// turns exactly Ctrl+X, C, V, Z, A and Ctrl+Shift+Z into cut, copy, paste,
// undo, select-all and redo of the focused widget. Any other combination,
// or an action the focused widget does not have, goes to normal dispatch.
// Main thread.

#include <QObject>

class QKeyEvent;

class QvEditShortcuts : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The slot name of the edit action for the key, or null for none.
    [[nodiscard]] static const char *actionForKey(const QKeyEvent &event);
    // Sends the key's action to the focused widget; true when it was handled.
    static bool sendEditAction(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
