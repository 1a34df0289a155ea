#pragma once
// A HID device driven by a transport driver (USB, Bluetooth): its report
// descriptor, elements and report handling. Reports handed to
// handleReport() go to the system as if they came from the device. At
// start it publishes "PrimaryUsagePage" and "PrimaryUsage" and attaches the
// system's event driver with its keyboard and pointing services below it.

#include "platform/kernel/IOHIDReportClient.h"
#include "platform/kernel/IOHIDReportDescriptor.h"
#include "platform/kernel/IOHIDReportSink.h"
#include "platform/kernel/IOMemoryDescriptor.h"
#include "platform/kernel/IOService.h"

#include <memory>
#include <mutex>
#include <vector>

namespace qv::kernel {

class IOHIDDevice : public IOService, public IOHIDReportClient
{
    QV_KERNEL_CLASS(IOHIDDevice, IOService)
public:
    // Also takes the device's identifying properties from the provider.
    bool attach(IOService *provider) override;
    bool start(IOService *provider) override;
    void stop(IOService *provider) override;

    virtual IOReturn newReportDescriptor(OSPtr<IOMemoryDescriptor> *descriptor) const;
    virtual IOReturn handleReport(IOMemoryDescriptor *report, IOHIDReportType type = kIOHIDReportTypeInput,
                                  IOOptionBits options = 0);

    std::vector<IOHIDElement> copyElements() const;
    std::vector<IOHIDReportDescriptor::Collection> topLevelCollections() const;
    std::shared_ptr<IOHIDReportSink> reportSink() const;

    void handleProviderReport(std::uint64_t timeStamp, IOMemoryDescriptor *report, IOHIDReportType type,
                              std::uint8_t reportID) override;

    // Property keys copied from the provider at attach.
    static void copyIdentification(IORegistryEntry *to, const IORegistryEntry &from);

private:
    mutable std::mutex m_lock;
    IOHIDReportDescriptor::Result m_parsed;
    std::shared_ptr<IOHIDReportSink> m_sink;
};

} // namespace qv::kernel
