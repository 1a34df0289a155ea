#pragma once
// A Qt animation driver whose time is qv::Clock's, so that Qt animations step
// with the same clock as the suite's timers: installed where a ManualClock
// drives time, an animation moves exactly when the test advances the clock,
// and not otherwise. Create, install and destroy it on the main thread.

#include "platform/foundation/Clock.h"

#include <QAnimationDriver>

namespace qv {

class ClockAnimationDriver final : public QAnimationDriver
{
    Q_OBJECT

public:
    explicit ClockAnimationDriver(QObject *parent = nullptr);
    ~ClockAnimationDriver() override;

    // Milliseconds of clock time that have passed since the driver last
    // started (Qt starts it whenever animations begin to run after none
    // did); never runs backwards while it runs, also when another clock is
    // installed meanwhile.
    qint64 elapsed() const override;

private:
    // Main thread: takes in the time that passed and steps the animations.
    void clockMoved();

    Clock::TimePoint _lastNow;
    qint64 _elapsedMs = 0;
    int _listener = 0;
};

} // namespace qv
