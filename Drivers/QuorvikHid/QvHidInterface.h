#pragma once
// The USB HID interface driver: it takes over the maker's USB HID
// interfaces, shares one nub per USB device among interfaces 0 to 2, and
// hands every input report to the interface's endpoint first. Reports
// arrive on the interface's report path; start and stop on the matching
// and termination thread.

#include "Drivers/QuorvikHid/QvInterfaceCore.h"
#include "Drivers/QuorvikHid/QvInterfaceDriver.h"
#include "platform/kernel/IOUSBHIDDriver.h"

namespace qv {

class QvHidInterface final : public kernel::IOUSBHIDDriver, public QvInterfaceDriver
{
    QV_KERNEL_CLASS(QvHidInterface, kernel::IOUSBHIDDriver)
public:
    // Descriptors are judged on at most this many bytes.
    static constexpr std::size_t kDescriptorTestLength = 200;

    bool init(kernel::OSDictionary *dictionary = nullptr) override;
    kernel::IOService *probe(kernel::IOService *provider, std::int32_t *score) override;
    bool start(kernel::IOService *provider) override;
    void stop(kernel::IOService *provider) override;
    kernel::IOReturn handleReport(kernel::IOMemoryDescriptor *report,
                                  kernel::IOHIDReportType type = kernel::kIOHIDReportTypeInput,
                                  kernel::IOOptionBits options = 0) override;

    QvInterfaceWrapper *CreateInterfaceWrapper();
    bool IsQuorvikInterfaceDescriptor() const;
    // Four top-level collections among the complete items of the bytes.
    static bool HasQuorvikCollections(std::span<const std::uint8_t> descriptor);

    kernel::IOService *InterfaceService() override { return this; }
    std::uint32_t GetLocationID() const override { return m_core.locationID; }
    std::uint32_t GetVendorID() const override { return m_core.vendorID; }
    std::int32_t GetProductID() const override { return m_core.productID; }
    kernel::OSPtr<kernel::OSDictionary> GetPersonalities() const override { return m_core.personality; }
    kernel::IOReturn SendUpReport(kernel::IOMemoryDescriptor *report, kernel::IOHIDReportType type,
                                  kernel::IOOptionBits options) override;

    QvHidDevice *Device() const { return m_core.nub.get(); }
    std::int32_t InterfaceNumber() const { return m_core.interfaceNumber; }
    std::int32_t PrimaryUsage() const { return m_primaryUsage; }
    bool IsSpecialKeyInterface() const { return m_core.specialKeyInterface; }
    bool IsConsumerInterface() const { return m_consumerInterface; }

    // Base start attempts before giving up, and the wait between them.
    static constexpr int kStartAttempts = 6;
    static constexpr std::uint32_t kStartRetryMs = 10;

protected:
    void free() override;

private:
    bool PassOn(bool pass, kernel::IOMemoryDescriptor *report, kernel::IOHIDReportType type,
                kernel::IOOptionBits options);

    QvInterfaceCore m_core;
    bool m_consumerInterface = false;
    kernel::IOService *m_usbDevice = nullptr; // above the interface; not retained
    std::int32_t m_primaryUsage = -1;
};

} // namespace qv
