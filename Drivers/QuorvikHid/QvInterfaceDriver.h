#pragma once
// What the interface wrapper asks of the interface driver it stands for.
// Implemented by the USB, Bluetooth and Bluetooth LE interface drivers.

#include "platform/kernel/IOHIDElement.h"
#include "platform/kernel/IOMemoryDescriptor.h"
#include "platform/kernel/IOReturn.h"
#include "platform/kernel/IOService.h"
#include "platform/kernel/OSDictionary.h"

#include <cstdint>

namespace qv {

class QvInterfaceDriver
{
public:
    virtual ~QvInterfaceDriver() = default;
    virtual kernel::IOService *InterfaceService() = 0;
    virtual std::uint32_t GetLocationID() const = 0;
    virtual std::uint32_t GetVendorID() const = 0;
    virtual std::int32_t GetProductID() const = 0;
    virtual kernel::OSPtr<kernel::OSDictionary> GetPersonalities() const = 0;
    // Gives the report to the base driver's report handling, so the system
    // sees it as if it came from the device.
    virtual kernel::IOReturn SendUpReport(kernel::IOMemoryDescriptor *report, kernel::IOHIDReportType type,
                                          kernel::IOOptionBits options) = 0;
};

} // namespace qv
