#pragma once
// The tile strip's animations: a property of a widget animated to a value
// (QPropertyAnimation, on Qt's animation clock, which tests drive with
// qv::ClockAnimationDriver), or set at once while animations are switched
// off. Main thread.

#include <QByteArray>
#include <QVariant>

#include <functional>

class QObject;

class QvTileAnimation
{
public:
    // Animates `property` of `target` to `value` over `ms`, then calls
    // `finished` (also when the value is set at once). A running animation
    // of the same property is replaced.
    static void animate(QObject *target, const QByteArray &property, const QVariant &value, int ms,
                        std::function<void()> finished = {});

    [[nodiscard]] static bool enabled();
    // Off: every animation ends at once (geometry is immediate).
    static void setEnabled(bool enabled);
};
