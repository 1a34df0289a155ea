#pragma once
// The Bluetooth HID driver: each driver has a nub of its own; keyboard
// reports (id 1 on devices that say so) go to the keyboard endpoint, all
// others to the mouse endpoint. Reports arrive on the device's report path.

#include "Drivers/QuorvikHid/QvInterfaceCore.h"
#include "Drivers/QuorvikHid/QvInterfaceDriver.h"
#include "platform/kernel/IOBluetoothHIDDriver.h"

namespace qv {

class QvBluetoothInterface final : public kernel::IOBluetoothHIDDriver, public QvInterfaceDriver
{
    QV_KERNEL_CLASS(QvBluetoothInterface, kernel::IOBluetoothHIDDriver)
public:
    static constexpr std::int32_t kProbeBonus = 10000;

    bool init(kernel::OSDictionary *dictionary = nullptr) override;
    kernel::IOService *probe(kernel::IOService *provider, std::int32_t *score) override;
    bool start(kernel::IOService *provider) override;
    void stop(kernel::IOService *provider) override;
    kernel::IOReturn handleReport(kernel::IOMemoryDescriptor *report,
                                  kernel::IOHIDReportType type = kernel::kIOHIDReportTypeInput,
                                  kernel::IOOptionBits options = 0) override;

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
};

} // namespace qv
