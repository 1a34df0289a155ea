#pragma once
// A virtual HID device made through /dev/uhid with the report descriptor of
// a real device: the reports the drivers pass on enter the system's input
// stack through it. Feature and output requests that the system sends to
// it are forwarded to the real device's hidraw node. inputReport() is
// called on the device's reader thread; the uhid requests are served on a
// thread of this object.

#include "platform/kernel/IOHIDReportSink.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace qv {

class QvUhidDevice final : public kernel::IOHIDReportSink
{
public:
    struct Identity
    {
        std::string name;
        std::string phys;
        std::string uniq;
        std::uint16_t bus = 0;
        std::uint32_t vendor = 0;
        std::uint32_t product = 0;
    };

    // The phys text that marks this host's own devices, so it never drives
    // them itself.
    static constexpr const char *kPhysMarker = "quorvikhid";

    ~QvUhidDevice() override;

    // none when /dev/uhid cannot be opened or refuses the device; *error
    // says why. sourceFd: the real device's hidraw node (not owned).
    static std::unique_ptr<QvUhidDevice> create(const Identity &identity, std::span<const std::uint8_t> descriptor,
                                                int sourceFd, std::string *error);
    // Whether this machine offers uhid at all.
    static bool available(std::string *error);

    void inputReport(std::span<const std::uint8_t> report) override;

private:
    QvUhidDevice() = default;
    void serve();
    bool writeEvent(const void *event, std::size_t size);

    int m_fd = -1;
    int m_wakeFd = -1;
    int m_sourceFd = -1;
    std::mutex m_writeLock;
    std::thread m_thread;
};

} // namespace qv
