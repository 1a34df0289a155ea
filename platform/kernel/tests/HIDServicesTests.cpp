// The HID base services: providers, the HID device and the event driver
// with the system keyboard and pointing services below them.

#include "platform/kernel/IOHIDDevice.h"
#include "platform/kernel/IOHIDEventDriver.h"
#include "platform/kernel/IOHIDInterface.h"
#include "platform/kernel/IOHIKeyboard.h"
#include "platform/kernel/IOHIPointing.h"
#include "platform/kernel/IOUSBInterface.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace qv::kernel {
namespace {

using Bytes = std::vector<std::uint8_t>;

class Sink final : public IOHIDReportSink
{
public:
    void inputReport(std::span<const std::uint8_t> report) override { reports.emplace_back(report.begin(), report.end()); }
    std::vector<Bytes> reports;
};

const Bytes kKeyboardAndMouse = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01,
    0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0xC0, 0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x02, 0x09, 0x01, 0xA1,
    0x00, 0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95,
    0x01, 0x75, 0x05, 0x81, 0x03, 0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95,
    0x02, 0x81, 0x06, 0xC0, 0xC0};

template <class T>
int countBelow(IORegistryEntry *entry)
{
    int n = 0;
    for (const auto &child : entry->getChildIterator()) {
        if (child->isKindOfClass(T::kClassName))
            ++n;
        n += countBelow<T>(child.get());
    }
    return n;
}

TEST(IOHIDReportProvider, ReportsGoStraightToTheSystemWithoutADriver)
{
    auto provider = OSMake<IOUSBInterface>();
    provider->init();
    auto sink = std::make_shared<Sink>();
    provider->setReportSink(sink);
    provider->setReportDescriptor(kKeyboardAndMouse);
    provider->deliverReport(Bytes{0x02, 0x01, 0x05, 0xFB});
    provider->deliverReport(Bytes{0x02, 0x07}, kIOHIDReportTypeFeature);
    ASSERT_EQ(sink->reports.size(), 1u);
    EXPECT_EQ(sink->reports[0], (Bytes{0x02, 0x01, 0x05, 0xFB}));
    const auto elements = provider->copyElements();
    auto x = std::find_if(elements.begin(), elements.end(), [](const auto &e) { return e.usage == 0x30; });
    ASSERT_NE(x, elements.end());
    EXPECT_EQ(x->value, 5);
}

TEST(IOHIDDevice, StartPublishesUsageAndTheSystemServices)
{
    auto provider = OSMake<IOUSBInterface>();
    provider->init();
    provider->setProperty("idProduct", OSNumberValue(7, 32));
    auto sink = std::make_shared<Sink>();
    provider->setReportSink(sink);
    provider->setReportDescriptor(kKeyboardAndMouse);
    auto device = OSMake<IOHIDDevice>();
    device->init();
    ASSERT_TRUE(device->attach(provider.get()));
    EXPECT_EQ(device->getNumberProperty("idProduct")->value, 7u);
    ASSERT_TRUE(device->start(provider.get()));
    EXPECT_EQ(device->getNumberProperty("PrimaryUsagePage")->value, 1u);
    EXPECT_EQ(device->getNumberProperty("PrimaryUsage")->value, 6u);
    EXPECT_EQ(countBelow<IOHIDEventDriver>(device.get()), 1);
    EXPECT_EQ(countBelow<IOHIKeyboard>(device.get()), 1);
    EXPECT_EQ(countBelow<IOHIPointing>(device.get()), 1);
    EXPECT_EQ(IOService::getMatchingServices(IOHIKeyboard::kClassName).size(), 1u);

    provider->deliverReport(Bytes{0x01, 0x02});
    ASSERT_EQ(sink->reports.size(), 1u);

    provider->terminate();
    EXPECT_EQ(countBelow<IOHIDEventDriver>(device.get()), 0);
    EXPECT_TRUE(IOService::getMatchingServices(IOHIKeyboard::kClassName).empty());
}

TEST(IOHIDDevice, StartFailsWithoutAUsableDescriptor)
{
    for (const Bytes &descriptor : {Bytes{}, Bytes{0xA1, 0x01}, Bytes{0x26, 0xFF}}) {
        auto provider = OSMake<IOUSBInterface>();
        provider->init();
        if (!descriptor.empty())
            provider->setReportDescriptor(descriptor);
        auto device = OSMake<IOHIDDevice>();
        device->init();
        device->attach(provider.get());
        EXPECT_FALSE(device->start(provider.get()));
        device->detach(provider.get());
    }
}

TEST(IOHIDEventDriver, RelativePointerEventsBecomeReportsOfThePointerFields)
{
    auto provider = OSMake<IOHIDInterface>();
    provider->init();
    auto sink = std::make_shared<Sink>();
    provider->setReportSink(sink);
    provider->setReportDescriptor(kKeyboardAndMouse);
    auto driver = OSMake<IOHIDEventDriver>();
    driver->init();
    driver->attach(provider.get());
    ASSERT_TRUE(driver->start(provider.get()));
    EXPECT_EQ(countBelow<IOHIPointing>(driver.get()), 1);

    driver->dispatchRelativePointerEvent(0, -3, 200, 0x5, 0);
    ASSERT_EQ(sink->reports.size(), 1u);
    // id 2, buttons 1 and 3, X -3, Y clipped to 127.
    EXPECT_EQ(sink->reports[0], (Bytes{0x02, 0x05, 0xFD, 0x7F}));

    provider->deliverReport(Bytes{0x02, 0x00, 0x04, 0xFC});
    ASSERT_EQ(sink->reports.size(), 2u);
    const auto elements = driver->getReportElements();
    auto y = std::find_if(elements.begin(), elements.end(), [](const auto &e) { return e.usage == 0x31; });
    EXPECT_EQ(y->value, -4);
    provider->terminate();
}

std::vector<unsigned> gKeys;
void Hook(OSObject *, unsigned, unsigned, unsigned key, unsigned, unsigned, unsigned, unsigned, unsigned, bool,
          std::uint64_t, OSObject *, void *)
{
    gKeys.push_back(key);
}

TEST(IOHIKeyboard, KeyEventsGoToTheInstalledCallback)
{
    gKeys.clear();
    auto keyboard = OSMake<IOHIKeyboard>();
    keyboard->init();
    keyboard->dispatchKeyboardEvent(10, 0, 4, false, 0); // no callback: nothing
    keyboard->setKeyboardEventAction(&Hook);
    keyboard->dispatchKeyboardEvent(10, 0, 5, false, 0);
    EXPECT_EQ(gKeys, std::vector<unsigned>{5});
}

} // namespace
} // namespace qv::kernel
