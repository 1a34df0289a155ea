#include "platform/foundation/ClockAnimationDriver.h"

#include <QPointer>

#include <chrono>

namespace qv {

namespace {

qint64 wholeMilliseconds(Clock::Duration d)
{
    return d > Clock::Duration::zero() ? std::chrono::duration_cast<std::chrono::milliseconds>(d).count() : 0;
}

} // namespace

ClockAnimationDriver::ClockAnimationDriver(QObject *parent)
    : QAnimationDriver(parent)
    , _lastNow(Clock::currentNow())
{
    // The listener may run on whichever thread advances the clock; the step
    // itself always happens on this object's thread.
    _listener = Clock::addCurrentClockListener([guard = QPointer<ClockAnimationDriver>(this)] {
        if (ClockAnimationDriver *driver = guard.data()) {
            QMetaObject::invokeMethod(driver, [guard] {
                if (guard)
                    guard->clockMoved();
            });
        }
    });
    // Qt's animation timer adds the driver's elapsed time to the time at
    // which it started the driver, as it does for its own driver, whose
    // time starts with each start: so does this one's.
    connect(this, &QAnimationDriver::started, this, [this] {
        _elapsedMs = 0;
        _lastNow = Clock::currentNow();
    });
}

ClockAnimationDriver::~ClockAnimationDriver()
{
    Clock::removeCurrentClockListener(_listener);
    if (isRunning())
        uninstall();
}

qint64 ClockAnimationDriver::elapsed() const
{
    return _elapsedMs + wholeMilliseconds(Clock::currentNow() - _lastNow);
}

void ClockAnimationDriver::clockMoved()
{
    const Clock::TimePoint now = Clock::currentNow();
    // A newly installed clock may stand earlier: time then simply goes on
    // from where it was.
    _elapsedMs += wholeMilliseconds(now - _lastNow);
    _lastNow = now;
    if (isRunning())
        advance();
}

} // namespace qv
