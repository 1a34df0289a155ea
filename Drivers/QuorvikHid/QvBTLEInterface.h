#pragma once
// The Bluetooth LE HID event driver: each driver has a nub of its own;
// reports go by their first byte to the keyboard, special-key or mouse
// endpoint. A mouse report that the endpoint consumes still moves the
// pointer by its relative motion. Reports arrive on the device's report
// path.

#include "Drivers/QuorvikHid/QvInterfaceCore.h"
#include "Drivers/QuorvikHid/QvInterfaceDriver.h"
#include "platform/kernel/IOHIDEventDriver.h"

#include <atomic>

namespace qv {

class QvBTLEInterface final : public kernel::IOHIDEventDriver, public QvInterfaceDriver
{
    QV_KERNEL_CLASS(QvBTLEInterface, kernel::IOHIDEventDriver)
public:
    static constexpr std::int32_t kProbeBonus = 10000;

    bool init(kernel::OSDictionary *dictionary = nullptr) override;
    kernel::IOService *probe(kernel::IOService *provider, std::int32_t *score) override;
    bool start(kernel::IOService *provider) override;
    void stop(kernel::IOService *provider) override;
    void handleInterruptReport(std::uint64_t timeStamp, kernel::IOMemoryDescriptor *report,
                               kernel::IOHIDReportType type, std::uint32_t reportID) override;

    QvInterfaceWrapper *CreateInterfaceWrapper();

    kernel::IOService *InterfaceService() override { return this; }
    std::uint32_t GetLocationID() const override { return m_core.locationID; }
    std::uint32_t GetVendorID() const override { return m_core.vendorID; }
    std::int32_t GetProductID() const override { return m_core.productID; }
    kernel::OSPtr<kernel::OSDictionary> GetPersonalities() const override { return m_core.personality; }
    kernel::IOReturn SendUpReport(kernel::IOMemoryDescriptor *report, kernel::IOHIDReportType type,
                                  kernel::IOOptionBits options) override;

    QvHidDevice *Device() const { return m_core.nub.get(); }

protected:
    void free() override;

private:
    QvInterfaceCore m_core;
    std::atomic<std::uint64_t> m_lastTimeStamp{0};
    std::int32_t m_lastX = 0; // report path only
    std::int32_t m_lastY = 0;
};

} // namespace qv
