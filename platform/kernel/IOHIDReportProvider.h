#pragma once
// A service through which a HID device's reports enter the drivers (a USB
// interface, a Bluetooth device, a HID interface). It knows the device's
// report descriptor and its elements, keeps the elements' latest values,
// and hands each report to the driver started on it, or straight to the
// system when no driver drives it. Reports arrive on the host's reader
// thread of the device.

#include "platform/kernel/IOHIDReportDescriptor.h"
#include "platform/kernel/IOHIDReportSink.h"
#include "platform/kernel/IOMemoryDescriptor.h"
#include "platform/kernel/IOService.h"

#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace qv::kernel {

class IOHIDReportProvider : public IOService
{
    QV_KERNEL_CLASS(IOHIDReportProvider, IOService)
public:
    // The descriptor is also published as the "ReportDescriptor" property.
    void setReportDescriptor(std::span<const std::uint8_t> descriptor);
    void setReportSink(std::shared_ptr<IOHIDReportSink> sink);
    std::shared_ptr<IOHIDReportSink> reportSink() const;

    // A copy of the report descriptor; none when the device gave none.
    virtual OSPtr<IOMemoryDescriptor> copyReportDescriptor() const;
    std::vector<IOHIDElement> copyElements() const;
    std::vector<IOHIDReportDescriptor::Collection> topLevelCollections() const;

    // One report from the device.
    void deliverReport(std::span<const std::uint8_t> report, IOHIDReportType type = kIOHIDReportTypeInput);

private:
    mutable std::mutex m_lock;
    std::vector<std::uint8_t> m_descriptor;
    bool m_haveDescriptor = false;
    IOHIDReportDescriptor::Result m_parsed;
    std::shared_ptr<IOHIDReportSink> m_sink;
};

// Updates the values of the elements of the report's id.
void IOHIDUpdateElementValues(std::vector<IOHIDElement> &elements, bool usesReportIDs,
                              std::span<const std::uint8_t> report);

} // namespace qv::kernel
