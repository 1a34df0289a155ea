#pragma once
// Where the reports of a HID device go when they leave the drivers: the
// system's input stack. The driver host puts a virtual HID device here;
// tests put a recorder. Called on the report path of the device.

#include <cstdint>
#include <span>

namespace qv::kernel {

class IOHIDReportSink
{
public:
    virtual ~IOHIDReportSink() = default;
    virtual void inputReport(std::span<const std::uint8_t> report) = 0;
};

} // namespace qv::kernel
