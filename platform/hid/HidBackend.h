#pragma once
// Where HID entries come from and how their reports travel. Watchers learn
// of entries as they arrive (a batch per arrival run; the first run is what
// is present when the watcher is added) and of their removal, on the
// backend's own thread. Every report call has a time limit; a call that does
// not finish within it fails.

#include "platform/hid/HidDeviceInfo.h"

#include <QByteArray>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qv::hid {

// An open entry. Thread-safe; calls after the entry went away fail.
class HidDevice
{
public:
    virtual ~HidDevice() = default;

    // Set report of type output or feature; the report excludes the id.
    [[nodiscard]] virtual bool setReport(int reportType, quint8 reportID, std::span<const quint8> report,
                                         std::chrono::milliseconds timeLimit) = 0;
    // Get report of type input or feature, as the kernel's raw HID interface
    // reads it: the report id byte first (0 for an unnumbered report), then
    // the report; at most `capacity` bytes, the id byte included. The id
    // byte is left for the caller: only it knows whether its reports keep it.
    [[nodiscard]] virtual std::optional<QByteArray> getReport(int reportType, quint8 reportID, std::size_t capacity,
                                                              std::chrono::milliseconds timeLimit) = 0;
};

using WatcherId = quint64;

class HidBackend
{
public:
    using Arrived = std::function<void(const std::vector<HidDeviceInfo> &entries)>;
    using Removed = std::function<void(quint64 entryID)>;

    virtual ~HidBackend() = default;

    [[nodiscard]] virtual std::vector<HidDeviceInfo> enumerate(quint16 vendorID) = 0;
    // Entries of the vendor only. The first run arrives before this returns.
    virtual WatcherId addWatcher(quint16 vendorID, Arrived arrived, Removed removed) = 0;
    // After this returns the watcher is called no more.
    virtual void removeWatcher(WatcherId id) = 0;
    // Nothing when the entry is gone or cannot be opened.
    [[nodiscard]] virtual std::unique_ptr<HidDevice> open(quint64 entryID) = 0;
};

} // namespace qv::hid
