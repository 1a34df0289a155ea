#pragma once
// What the keyboard endpoint tests share: boot reports, key mapping records
// and a simulated USB keyboard whose endpoint reports to a recording port.

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvKeyCodes.h"
#include "Drivers/QuorvikHid/tests/QvHidTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace qv::test {

using Report = std::array<std::uint8_t, 8>;

inline Bytes B(const Report &r)
{
    return Bytes(r.begin(), r.end());
}

inline Mapping Record(std::int32_t kind, std::int32_t usage, std::int32_t value = 0, std::int32_t argument = 0,
                      std::int32_t page = 7)
{
    Mapping m{};
    m.kind = kind;
    m.sourceUsagePage = page;
    m.sourceUsage = usage;
    m.sourceMacKeyCode = Hid2Mac(std::uint32_t(usage));
    m.value = value;
    m.argument = argument;
    return m;
}

// Product 33 with its keyboard on interface 1; plain boot reports unless a
// test asks for more.
class KeyboardEndpointTest : public ::testing::Test
{
protected:
    static constexpr int kProduct = 33;

    void SetUp() override
    {
        provider = usb.AddInterface(1, kKeyboardDescriptor, sink);
        auto *driver = DriverOn(provider);
        ASSERT_NE(driver, nullptr);
        nub = driver->Device();
        keyboard = nub->KeyboardEndpoint();
        ASSERT_TRUE(keyboard);
        keyboard->SetSpecialNotifications(0);
        ASSERT_EQ(nub->RegisterNotificationPort(port), kernel::kIOReturnSuccess);
    }

    // Delivers the report and answers what the system received for it.
    Bytes Deliver(const Report &report)
    {
        const std::size_t before = sink->reports().size();
        provider->deliverReport(report);
        const auto reports = sink->reports();
        EXPECT_EQ(reports.size(), before + 1);
        return reports.size() > before ? reports.back() : Bytes{};
    }

    ScopedModule module{{UsbPersonality(kProduct, 1, 2, 0)}};
    SimulatedUsbDevice usb{kProduct};
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<RecordingPort> port = std::make_shared<RecordingPort>();
    kernel::IOUSBInterface *provider = nullptr;
    QvHidDevice *nub = nullptr;
    kernel::OSPtr<QvKeyboard> keyboard;
};

} // namespace qv::test
