#pragma once
// The times of the toolkit's animations, in one place, and the one
// conversion of a period in seconds (a float, as callers give it) into a
// clock duration, rounded to whole microseconds so that 0.06 s is 60 ms.

#include "platform/foundation/Clock.h"

#include <chrono>

namespace QvAnimationTiming {

// Every animation timer fires first this long after its start.
inline constexpr auto kFirstFire = std::chrono::milliseconds(10);
// The fade at the end of a turn-table turn.
inline constexpr int kTurnTableEndFadeMs = 500;
// The breathing button's pulse timer and its fades.
inline constexpr auto kBreathingPeriod = std::chrono::milliseconds(500);
inline constexpr int kBreathingFadeMs = 1000;
// A layer's implicit fade where no duration is given.
inline constexpr int kImplicitFadeMs = 250;
// A thread that drives a timer itself looks at its stop mark this often.
inline constexpr auto kDrivingSlice = std::chrono::milliseconds(100);

[[nodiscard]] inline qv::Clock::Duration periodOf(float seconds)
{
    return std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
}

[[nodiscard]] inline int millisecondsOf(float seconds)
{
    return static_cast<int>(std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(seconds)).count());
}

} // namespace QvAnimationTiming
