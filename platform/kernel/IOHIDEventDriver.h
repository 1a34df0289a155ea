#pragma once
// The system's HID event driver: it reads a HID interface's reports by
// their elements and passes them to the system; below it sit the keyboard
// and pointing services of the interface. Drivers that take over a HID
// interface derive from it. Reports arrive on the device's report path.

#include "platform/kernel/IOHIDElement.h"
#include "platform/kernel/IOHIDReportClient.h"
#include "platform/kernel/IOHIDReportDescriptor.h"
#include "platform/kernel/IOHIDReportSink.h"
#include "platform/kernel/IOMemoryDescriptor.h"
#include "platform/kernel/IOService.h"

#include <memory>
#include <mutex>
#include <vector>

namespace qv::kernel {

class IOHIDEventDriver : public IOService, public IOHIDReportClient
{
    QV_KERNEL_CLASS(IOHIDEventDriver, IOService)
public:
    // The provider is a HID interface or a HID device.
    bool start(IOService *provider) override;
    void stop(IOService *provider) override;
    bool attach(IOService *provider) override;

    virtual void handleInterruptReport(std::uint64_t timeStamp, IOMemoryDescriptor *report, IOHIDReportType type,
                                       std::uint32_t reportID);
    // Moves the pointer: a report with the relative X and Y fields and the
    // button fields set goes to the system.
    void dispatchRelativePointerEvent(std::uint64_t timeStamp, std::int32_t dx, std::int32_t dy,
                                      std::uint32_t buttons, IOOptionBits options);
    // The interface's elements with their latest values.
    std::vector<IOHIDElement> getReportElements() const;

    void handleProviderReport(std::uint64_t timeStamp, IOMemoryDescriptor *report, IOHIDReportType type,
                              std::uint8_t reportID) override;

    // Attaches and starts the system keyboard and pointing services that the
    // collections call for below the parent.
    static void createSystemServices(IOService *parent,
                                     const std::vector<IOHIDReportDescriptor::Collection> &collections);
    static void terminateSystemServices(IOService *parent);

private:
    OSPtr<IOService> m_source; // the provider the elements come from
};

} // namespace qv::kernel
