#pragma once
// The application's Quit key equivalent: the modifier of the application's
// own shortcuts (Ctrl) with the key whose character without modifiers is
// "q". Ctrl+Shift+Q ("Q") and a plain q are not it. Main thread.

#include <QKeyEvent>

namespace QvQuitKeyEquivalent {

// The modifier of the application's own shortcuts.
inline constexpr Qt::KeyboardModifier kShortcutModifier = Qt::ControlModifier;

[[nodiscard]] inline bool matches(const QKeyEvent *event)
{
    if (!event || event->key() != Qt::Key_Q)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // With Shift the character is the capital "Q".
    return (modifiers & kShortcutModifier) && !(modifiers & Qt::ShiftModifier);
}

} // namespace QvQuitKeyEquivalent
