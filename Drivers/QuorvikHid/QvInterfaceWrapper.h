#pragma once
// The transport-neutral handle through which the nub and the endpoints
// reach one interface driver. Owned by its driver, which clears it when it
// goes away, so holders of the wrapper never reach a freed driver. Any
// thread.

#include "Drivers/QuorvikHid/QvInterfaceDriver.h"
#include "platform/kernel/IOLock.h"
#include "platform/kernel/IOService.h"

namespace qv {

enum InterfaceType : int { kInterfaceNone = 0, kInterfaceUSB = 1, kInterfaceBluetooth = 2, kInterfaceBTLE = 3 };

class QvInterfaceWrapper final : public kernel::IOService
{
    QV_KERNEL_CLASS(QvInterfaceWrapper, kernel::IOService)
public:
    bool init(kernel::OSDictionary *dictionary = nullptr) override;

    // Ignored when the driver is none.
    void SetInterface(QvInterfaceDriver *driver, InterfaceType type);
    // Forgets the driver (its driver is being freed).
    void ClearInterface();

    // The driver's service (retained), or none.
    kernel::OSPtr<kernel::IOService> GetInterface() const;
    InterfaceType GetInterfaceType() const;
    std::uint32_t GetLocationID() const;
    std::uint32_t GetVendorID() const;
    std::int32_t GetProductID() const;
    kernel::OSPtr<kernel::OSDictionary> GetPersonalities() const;
    kernel::IOReturn SendUpReport(kernel::IOMemoryDescriptor *report, kernel::IOHIDReportType type,
                                  kernel::IOOptionBits options);

private:
    // The current driver with its service retained for the call.
    QvInterfaceDriver *Acquire(kernel::OSPtr<kernel::IOService> *hold) const;

    mutable kernel::IOLock m_lock;
    QvInterfaceDriver *m_usbInterface = nullptr;  // not retained
    QvInterfaceDriver *m_btInterface = nullptr;   // not retained
    QvInterfaceDriver *m_btleInterface = nullptr; // not retained
    InterfaceType m_interfaceType = kInterfaceNone;
};

} // namespace qv
