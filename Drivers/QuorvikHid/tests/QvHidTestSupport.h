#pragma once
// Shared pieces of the driver tests: report descriptors, a recording sink
// and notification port, and a module loaded into the shared catalogue for
// the length of a test.

#include "Drivers/QuorvikHid/QuorvikHidModule.h"
#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvHidInterface.h"
#include "Drivers/QuorvikHid/QvNotificationPort.h"
#include "Drivers/QuorvikHid/host/QvHidBundle.h"
#include "platform/kernel/IOCatalogue.h"
#include "platform/kernel/IOKernelThread.h"
#include "platform/kernel/IOUSBDevice.h"
#include "platform/kernel/IOUSBInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace qv::test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kVendor = 0x1A2B;

// Boot mouse: 3 buttons, X, Y, wheel (relative, 8-bit).
inline const Bytes kMouseDescriptor = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01, 0x29, 0x03,
    0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05, 0x81, 0x03,
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x09, 0x38, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x03,
    0x81, 0x06, 0xC0, 0xC0,
};
// Boot keyboard: modifiers, reserved byte, six keys.
inline const Bytes kKeyboardDescriptor = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01,
    0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x03, 0x95, 0x06, 0x75, 0x08,
    0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0,
};
// Consumer control, one 16-bit usage.
inline const Bytes kConsumerDescriptor = {
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x19, 0x00, 0x2A, 0x3C, 0x02, 0x15, 0x00,
    0x26, 0x3C, 0x02, 0x95, 0x01, 0x75, 0x10, 0x81, 0x00, 0xC0,
};

// count vendor collections (usage page 0xFF01), report ids 1..count, 15
// bytes each.
inline Bytes VendorDescriptor(int count)
{
    Bytes d;
    for (int i = 0; i < count; ++i) {
        const Bytes c = {0x06, 0x01, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, static_cast<std::uint8_t>(i + 1),
                         0x09, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x0F, 0x81, 0x02, 0xC0};
        d.insert(d.end(), c.begin(), c.end());
    }
    return d;
}

inline Bytes Concat(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class RecordingSink final : public kernel::IOHIDReportSink
{
public:
    void inputReport(std::span<const std::uint8_t> report) override
    {
        std::lock_guard guard(m_lock);
        m_reports.emplace_back(report.begin(), report.end());
    }
    std::vector<Bytes> reports() const
    {
        std::lock_guard guard(m_lock);
        return m_reports;
    }

private:
    mutable std::mutex m_lock;
    std::vector<Bytes> m_reports;
};

class RecordingPort final : public QvNotificationPort
{
public:
    kernel::IOReturn SendMessage(std::span<const std::uint8_t> record) override
    {
        std::lock_guard guard(m_lock);
        m_messages.emplace_back(record.begin(), record.end());
        m_arrived.notify_all();
        return kernel::kIOReturnSuccess;
    }
    // Waits (in real time, returning as soon as they are there) for count
    // messages.
    std::vector<Bytes> waitFor(std::size_t count)
    {
        std::unique_lock guard(m_lock);
        m_arrived.wait_for(guard, std::chrono::seconds(10), [&] { return m_messages.size() >= count; });
        return m_messages;
    }
    // Waits until find(messages) holds count entries (other messages may
    // come in between) or no more come; answers the last find.
    template <class Find>
    auto waitForFound(std::size_t count, Find find)
    {
        for (std::size_t wanted = count;; ++wanted) {
            const auto records = waitFor(wanted);
            auto found = find(records);
            if (found.size() >= count || records.size() < wanted)
                return found;
        }
    }
    // Waits for a message equal to the given one; answers all so far.
    std::vector<Bytes> waitForMessage(const Bytes &message)
    {
        std::unique_lock guard(m_lock);
        m_arrived.wait_for(guard, std::chrono::seconds(10), [&] {
            return std::find(m_messages.begin(), m_messages.end(), message) != m_messages.end();
        });
        return m_messages;
    }
    std::vector<Bytes> messages() const
    {
        std::lock_guard guard(m_lock);
        return m_messages;
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<Bytes> m_messages;
};

inline Bytes Notify(std::int32_t id)
{
    const QvCmdNotify n{{id, 8}};
    const auto b = RecordBytes(n);
    return Bytes(b.begin(), b.end());
}

// The shipped product table with test personalities in the catalogue.
class ScopedModule
{
public:
    explicit ScopedModule(std::vector<kernel::OSPtr<kernel::OSDictionary>> personalities)
    {
        QString error;
        auto bundle = QvHidBundle::load(QStringLiteral(QV_HID_BUNDLE), &error);
        EXPECT_TRUE(bundle) << error.toStdString();
        kernel::IOCatalogue::shared().reset();
        QuorvikHidModule::Load(kernel::IOCatalogue::shared(), personalities,
                               bundle ? bundle->table : std::make_shared<QvProductTable>());
    }
    ~ScopedModule()
    {
        kernel::IOCatalogue::shared().reset();
        QvProductTable::Install(nullptr);
        kernel::IOKernelThread::waitForAll(std::chrono::seconds(5));
    }
};

inline kernel::OSPtr<kernel::OSDictionary> UsbPersonality(int product, int interface, int devType,
                                                          std::uint32_t capabilities)
{
    auto p = kernel::OSDictionary::withCapacity();
    p->setObject("IOClass", std::string("QvHidInterface"));
    p->setObject("IOProviderClass", std::string("IOUSBInterface"));
    p->setObject("idVendor", kernel::OSNumberValue(kVendor, 32));
    p->setObject("idProduct", kernel::OSNumberValue(static_cast<std::uint32_t>(product), 32));
    if (interface >= 0)
        p->setObject("bInterfaceNumber", kernel::OSNumberValue(static_cast<std::uint32_t>(interface), 32));
    if (devType >= 0)
        p->setObject("DevType", kernel::OSNumberValue(static_cast<std::uint32_t>(devType), 32));
    p->setObject("Capabilities", kernel::OSNumberValue(capabilities, 32));
    return p;
}

// A USB device with its interfaces published one by one.
class SimulatedUsbDevice
{
public:
    explicit SimulatedUsbDevice(int product) : m_product(product)
    {
        m_device = kernel::OSMake<kernel::IOUSBDevice>();
        m_device->init();
        m_device->setProperty("idVendor", kernel::OSNumberValue(kVendor, 32));
        m_device->setProperty("idProduct", kernel::OSNumberValue(static_cast<std::uint32_t>(product), 32));
        m_device->registerService();
    }
    ~SimulatedUsbDevice()
    {
        for (auto &i : m_interfaces)
            i->terminate();
        m_device->terminate();
    }

    kernel::IOUSBInterface *AddInterface(int number, const Bytes &descriptor,
                                         std::shared_ptr<kernel::IOHIDReportSink> sink = nullptr)
    {
        auto i = kernel::OSMake<kernel::IOUSBInterface>();
        i->init();
        i->setProperty("idVendor", kernel::OSNumberValue(kVendor, 32));
        i->setProperty("idProduct", kernel::OSNumberValue(static_cast<std::uint32_t>(m_product), 32));
        i->setProperty("bInterfaceNumber", kernel::OSNumberValue(static_cast<std::uint32_t>(number), 32));
        i->setProperty("LocationID", kernel::OSNumberValue(0x14200000, 32));
        i->setReportDescriptor(descriptor);
        i->setReportSink(std::move(sink));
        i->attach(m_device.get());
        i->registerService();
        m_interfaces.push_back(i);
        return i.get();
    }
    kernel::IOUSBDevice *Device() const { return m_device.get(); }

private:
    int m_product;
    kernel::OSPtr<kernel::IOUSBDevice> m_device;
    std::vector<kernel::OSPtr<kernel::IOUSBInterface>> m_interfaces;
};

// The interface driver started on a provider, or none.
template <class Driver = QvHidInterface>
Driver *DriverOn(kernel::IOService *provider)
{
    for (const auto &child : provider->getChildIterator()) {
        if (auto *d = dynamic_cast<Driver *>(child.get()); d && d->isStarted())
            return d;
    }
    return nullptr;
}

// The keys posted among the records (Mac key code, pressed), in order.
inline std::vector<std::pair<std::int32_t, bool>> PostedKeys(const std::vector<Bytes> &records)
{
    std::vector<std::pair<std::int32_t, bool>> keys;
    for (const Bytes &record : records) {
        QvCmdMappingEvent event;
        if (ReadRecord(record, &event) && event.base.cmd == kQvCmdMappingEventCode && event.mapping.kind == 16)
            keys.emplace_back(event.mapping.value, event.pressed != 0);
    }
    return keys;
}

// A fresh nub started on an anchor service of its own, for the tests that
// drive the nub directly. Call under ASSERT_NO_FATAL_FAILURE.
inline void StartNub(kernel::OSPtr<kernel::IOService> &anchor, kernel::OSPtr<QvHidDevice> &nub)
{
    anchor = kernel::OSMake<kernel::IOService>();
    anchor->init();
    nub = kernel::OSMake<QvHidDevice>();
    ASSERT_TRUE(nub->init());
    ASSERT_TRUE(nub->attach(anchor.get()));
    ASSERT_TRUE(nub->start(anchor.get()));
}

} // namespace qv::test
