#pragma once
// What the special-key tests share: the messages the engine receives, in a
// form a table can spell, and a flush that waits until every event queued
// so far (and the events those queue in turn) has been sent.

#include "Drivers/QuorvikHid/QvMappingTable.h"
#include "Drivers/QuorvikHid/tests/QvKeyboardTestSupport.h"

#include <algorithm>
#include <chrono>
#include <tuple>
#include <ostream>
#include <thread>

namespace qv::test {

// A notification (cmd = its id) or a 104 message (cmd 104).
struct EngineMessage
{
    std::int32_t cmd = 0;
    std::int32_t kind = 0, usage = 0, value = 0, argument = 0, pressed = 0;
    bool operator==(const EngineMessage &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const EngineMessage &m)
{
    return out << "{" << m.cmd << " kind " << m.kind << " usage " << m.usage << " value " << m.value << " arg "
               << m.argument << " pressed " << m.pressed << "}";
}

inline EngineMessage N(std::int32_t id)
{
    return {id};
}

inline EngineMessage M(std::int32_t kind, std::int32_t usage, std::int32_t value, std::int32_t argument,
                       std::int32_t pressed)
{
    return {104, kind, usage, value, argument, pressed};
}

// For messages that take different routes through the nub's queue.
inline std::vector<EngineMessage> Sorted(std::vector<EngineMessage> messages)
{
    std::sort(messages.begin(), messages.end(), [](const EngineMessage &a, const EngineMessage &b) {
        return std::tie(a.cmd, a.kind, a.usage, a.value, a.argument, a.pressed) <
               std::tie(b.cmd, b.kind, b.usage, b.value, b.argument, b.pressed);
    });
    return messages;
}

constexpr std::int32_t kMarkerA = 9999, kMarkerB = 9998;

// Everything sent so far, key echoes and interfaces-up left out.
inline std::vector<EngineMessage> Flush(QvHidDevice *nub, RecordingPort &port)
{
    nub->QueueNotification(kMarkerA);
    port.waitForMessage(Notify(kMarkerA));
    nub->QueueNotification(kMarkerB);
    std::vector<EngineMessage> found;
    for (const Bytes &record : port.waitForMessage(Notify(kMarkerB))) {
        QvCmdBase base;
        if (!ReadRecord(record, &base) || base.cmd == kMarkerA || base.cmd == kMarkerB ||
            base.cmd == kQvNotifyInterfacesUp)
            continue;
        QvCmdMappingEvent event;
        if (base.cmd != kQvCmdMappingEventCode) {
            found.push_back(N(base.cmd));
        } else if (ReadRecord(record, &event) && event.mapping.kind != 9 && event.mapping.kind != 23) {
            found.push_back(M(event.mapping.kind, event.mapping.sourceUsage, event.mapping.value,
                              event.mapping.argument, event.pressed));
        }
    }
    return found;
}

// Waits in real time, returning as soon as the sink holds count reports.
inline std::vector<Bytes> WaitForReports(const RecordingSink &sink, std::size_t count)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sink.reports().size() < count && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    return sink.reports();
}

} // namespace qv::test
