#pragma once
// Which key presses are key equivalents (shortcuts) for the windows and
// views that take them, and the application's Quit key equivalent: the
// modifier of the application's own shortcuts (Ctrl) with the key whose
// character without modifiers is "q". Ctrl+Shift+Q ("Q") and a plain q are
// not it. Main thread.

#include <QKeyEvent>

namespace QvShortcutKeys {

// The modifier of the application's own shortcuts.
inline constexpr Qt::KeyboardModifier kShortcutModifier = Qt::ControlModifier;

// A key pressed with Ctrl, Alt or Meta; not a modifier's own press and not
// plain typing.
[[nodiscard]] inline bool isKeyEquivalent(const QKeyEvent *event)
{
    if (!event)
        return false;
    switch (event->key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return false;
    default:
        break;
    }
    return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

[[nodiscard]] inline bool isQuit(const QKeyEvent *event)
{
    if (!event || event->key() != Qt::Key_Q)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // With Shift the character is the capital "Q".
    return (modifiers & kShortcutModifier) && !(modifiers & Qt::ShiftModifier);
}

} // namespace QvShortcutKeys
