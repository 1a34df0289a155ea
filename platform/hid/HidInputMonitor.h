#pragma once
// Input values of the HID devices of one vendor and product id, as they
// arrive: usage page, usage and value. EvdevInputMonitor serves them from
// the kernel's input devices; tests use a fake. The handler runs on the
// thread that opened the monitor (its event loop).

#include <QtGlobal>

#include <functional>

namespace qv::hid {

inline constexpr quint32 kUsagePageButton = 9;
inline constexpr quint32 kUsagePrimaryButton = 1;

class HidInputMonitor
{
public:
    using ValueHandler = std::function<void(quint32 usagePage, quint32 usage, qint64 value)>;

    virtual ~HidInputMonitor() = default;
    // False when no matching device can be opened; nothing is delivered then.
    [[nodiscard]] virtual bool open(quint16 vendorID, quint16 productID, ValueHandler handler) = 0;
    // After this returns the handler is called no more.
    virtual void close() = 0;
};

} // namespace qv::hid
