#pragma once
// What one peer may cost the engine's message port, and what a destination
// port that is slow to read may cost the senders in this process.

#include <QtGlobal>

#include <chrono>

namespace EnginePortLimits {

// One whole message: some ninety times the largest request measured (a
// twelve-layer lighting export with 200 keys a layer, about 87 KB), which
// leaves room for profile sets with long macros.
inline constexpr qsizetype kMaxMessageSize = 8 * 1024 * 1024;
// One connection unassembled: a whole message plus one port message (a
// chunk of 32768 bytes in its property-list wrapping) in progress.
inline constexpr qsizetype kMaxPendingBytesPerConnection = kMaxMessageSize + 64 * 1024;
// Connections at once: the configurator and the engine itself each use one
// at a time; the rest is room for bursts, well under 1024 open files.
inline constexpr int kMaxConnections = 512;
// A connection quiet this long in the middle of a port message or of a
// message is closed: six times the senders' 5.0 s time-out for one chunk.
inline constexpr std::chrono::milliseconds kIdleTimeout {30000};
// Messages queued in this process for one destination that does not read:
// beyond this much they are dropped rather than kept.
inline constexpr qsizetype kMaxQueuedBytesPerPort = 64 * 1024 * 1024;

} // namespace EnginePortLimits
