// The special-key endpoint on a simulated keyboard with a vendor key
// interface: vendor keys remapped into the keyboard's output, the Fn and
// macro keys, device-state reports, and the per-device multimedia latches.

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMultimediaFunctions.h"
#include "Drivers/QuorvikHid/QvQuorvik.h"
#include "Drivers/QuorvikHid/tests/QvSpecialKeyTestSupport.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace kernel;

// An unlisted product set up by its personalities: a keyboard on interface
// 0 and the vendor key interface on 1.
class VendorKeys : public ::testing::Test
{
protected:
    static constexpr int kProduct = 600;

    void SetUp() override
    {
        keyInterface = usb.AddInterface(0, kKeyboardDescriptor, keys);
        vendorInterface = usb.AddInterface(1, VendorDescriptor(5), vendor);
        auto *driver = DriverOn(keyInterface);
        ASSERT_NE(driver, nullptr);
        nub = driver->Device();
        keyboard = nub->KeyboardEndpoint();
        endpoint = nub->SpecialKeyEndpoint();
        ASSERT_TRUE(keyboard && endpoint);
        ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
    }

    // A report of the given identifier holding bytes from byte 1 on.
    static Bytes Vendor(std::uint8_t id, std::initializer_list<std::uint8_t> body = {})
    {
        Bytes report(QvQuorvik::kReportLength, 0);
        report[0] = id;
        std::copy(body.begin(), body.end(), report.begin() + 1);
        return report;
    }
    void Install(const std::vector<Mapping> &records)
    {
        nub->ResetMappings(QvMakeMappingTable(3, records));
    }
    static Mapping VendorRemap(std::int32_t code, std::int32_t target)
    {
        return Record(5, code, 0, target, QvQuorvik::kVendorPage);
    }

    ScopedModule module{{UsbPersonality(kProduct, 0, 2, 0), UsbPersonality(kProduct, 1, 3, 0x40000)}};
    SimulatedUsbDevice usb{kProduct};
    std::shared_ptr<RecordingSink> keys = std::make_shared<RecordingSink>();
    std::shared_ptr<RecordingSink> vendor = std::make_shared<RecordingSink>();
    std::shared_ptr<RecordingPort> port = std::make_shared<RecordingPort>();
    IOUSBInterface *keyInterface = nullptr;
    IOUSBInterface *vendorInterface = nullptr;
    QvHidDevice *nub = nullptr;
    OSPtr<QvKeyboard> keyboard;
    OSPtr<QvQuorvik> endpoint;
};

TEST_F(VendorKeys, RemappedVendorKeysReachTheKeyboardOutput)
{
    Install({VendorRemap(0x10, 0x04), VendorRemap(0x11, 0x05), VendorRemap(0x12, 225)});
    struct Step
    {
        Bytes in;
        Bytes out; // what the keyboard interface sends up, empty: nothing
    };
    const Step steps[] = {
        {Vendor(4, {0x10}), B({0, 0, 0x04})},
        {Vendor(4, {0x10, 0x11}), B({0, 0, 0x04, 0x05})},
        // Releasing one keeps the other.
        {Vendor(4, {0x11}), B({0, 0, 0x05})},
        {Vendor(4, {0x11, 0x12}), B({0x02, 0, 0x05})},
        {Vendor(4), B({})},
        // A code without a record only echoes.
        {Vendor(4, {0x30}), {}},
        {Vendor(4), {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const std::size_t before = keys->reports().size();
        vendorInterface->deliverReport(steps[i].in);
        const auto sent = keys->reports();
        if (steps[i].out.empty()) {
            EXPECT_EQ(sent.size(), before);
        } else {
            ASSERT_EQ(sent.size(), before + 1);
            EXPECT_EQ(sent.back(), steps[i].out);
        }
    }
    // Vendor key reports never reach the system.
    EXPECT_TRUE(vendor->reports().empty());
}

TEST_F(VendorKeys, FnAndTheMacroKey)
{
    // Releasing Fn releases the F-key held with it.
    vendorInterface->deliverReport(Vendor(4, {1}));
    EXPECT_TRUE(keyboard->IsFnPressed());
    vendorInterface->deliverReport(Vendor(1, {0, 0x3E}));
    EXPECT_EQ(keys->reports().back(), B({0, 0, 0x3E}));
    vendorInterface->deliverReport(Vendor(4));
    EXPECT_FALSE(keyboard->IsFnPressed());
    EXPECT_EQ(keys->reports().back(), B({}));

    // Fn held and the macro key pressed: 121 once per press.
    for (const Bytes &report : {Vendor(4, {1}), Vendor(4, {1, 4}), Vendor(4, {1, 4}), Vendor(4, {1}),
                                Vendor(4, {1, 4}), Vendor(4)})
        vendorInterface->deliverReport(report);
    EXPECT_TRUE(keyboard->MacroPressed());
    EXPECT_EQ(Flush(nub, *port), (std::vector<EngineMessage>{N(121), N(121)}));

    // While the engine takes raw keys the press is only remembered.
    keyboard->SetMacroPressed(false);
    keyboard->SetAccpetRawKey(true);
    for (const Bytes &report : {Vendor(4, {1}), Vendor(4, {1, 4}), Vendor(4)})
        vendorInterface->deliverReport(report);
    EXPECT_FALSE(keyboard->MacroPressed());
    EXPECT_EQ(Flush(nub, *port), (std::vector<EngineMessage>{N(121), N(121)}));
    keyboard->SetAccpetRawKey(false);
}

TEST_F(VendorKeys, ActionsOnVendorKeysGoToTheEngine)
{
    // Kind 14 function 11 answers key code 160, which the engine posts.
    Mapping hold = Record(8, 0x40, 1, 1, QvQuorvik::kVendorPage);
    Install({Record(14, 0x12, 11, 0, QvQuorvik::kVendorPage), Record(3, 0x13, 2, 0, QvQuorvik::kVendorPage)});
    vendorInterface->deliverReport(Vendor(4, {0x12}));
    vendorInterface->deliverReport(Vendor(4, {0x13}));
    vendorInterface->deliverReport(Vendor(4));
    EXPECT_TRUE(keys->reports().empty());
    EXPECT_EQ(Flush(nub, *port), (std::vector<EngineMessage>{M(16, 0, 160, 0, 1), M(16, 0, 160, 0, 0),
                                                             M(3, 0x13, 2, 0, 1), M(3, 0x13, 2, 0, 0)}));

    // Eleven key-map holds at once: ten are remembered, the eleventh is
    // released through the table; all eleven are released.
    port = std::make_shared<RecordingPort>();
    ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
    std::vector<Mapping> holds;
    Bytes held = Vendor(4);
    for (std::uint8_t code = 0x40; code < 0x4B; ++code) {
        hold.sourceUsage = code;
        holds.push_back(hold);
        held[std::size_t(code - 0x40 + 1)] = code;
    }
    Install(holds);
    vendorInterface->deliverReport(held);
    Install({});
    vendorInterface->deliverReport(Vendor(4));
    const auto messages = Flush(nub, *port);
    ASSERT_EQ(messages.size(), 22u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(messages[i], M(8, std::int32_t(0x40 + i), 1, 1, 1)) << i;
        EXPECT_EQ(messages[11 + i], M(8, std::int32_t(0x40 + i), 1, 1, 0)) << i;
    }
}

TEST_F(VendorKeys, TheSensitivityKey)
{
    // With its capability code 32 is a sensitivity key.
    endpoint->SetSpecialNotifications(QvQuorvik::kCapabilityActive | QvQuorvik::kCapabilitySensitivityKey);
    vendorInterface->deliverReport(Vendor(4, {32}));
    vendorInterface->deliverReport(Vendor(4));
    EXPECT_EQ(Flush(nub, *port), (std::vector<EngineMessage>{M(4, 32, 4, 0, 1), M(4, 32, 4, 0, 0)}));
    port = std::make_shared<RecordingPort>();
    ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);

    // After a leading byte, code 32 remapped is posted as a synthetic key.
    endpoint->SetSpecialNotifications(QvQuorvik::kCapabilityActive | QvQuorvik::kCapabilityLeadingByte);
    Mapping remap = VendorRemap(32, 0x05);
    remap.targetMacKeyCode = 11;
    Install({remap});
    vendorInterface->deliverReport(Concat({4}, Vendor(0, {0, 32})));
    vendorInterface->deliverReport(Concat({4}, Vendor(0)));
    EXPECT_TRUE(keys->reports().empty());
    EXPECT_EQ(Flush(nub, *port), (std::vector<EngineMessage>{M(16, 0, 11, 0, 1), M(16, 0, 11, 0, 0)}));
}

TEST_F(VendorKeys, DeviceStateAndInactiveEndpoints)
{
    const Bytes state = Vendor(5, {1, 2, 3, 4, 5, 6, 7, 8});
    vendorInterface->deliverReport(state);
    EXPECT_EQ(vendor->reports(), std::vector<Bytes>{state});
    EXPECT_EQ(Flush(nub, *port), (std::vector<EngineMessage>{M(15, 0, 0x04030201, 0x08070605, 0)}));

    // Other identifiers and other lengths pass unchanged.
    const Bytes other = Vendor(7, {0x10}), longer = Concat(Vendor(4, {0x10}), {0});
    vendorInterface->deliverReport(other);
    vendorInterface->deliverReport(longer);
    // Without the capability every report passes untouched.
    endpoint->SetSpecialNotifications(0);
    const Bytes keyReport = Vendor(4, {0x10});
    vendorInterface->deliverReport(keyReport);
    EXPECT_EQ(vendor->reports(), (std::vector<Bytes>{state, other, longer, keyReport}));
    EXPECT_TRUE(keys->reports().empty());
}

TEST(MultimediaFunctions, EachDeviceHasItsOwnLatches)
{
    using Effect = QvMultimediaFunctions::Effect;
    QvMultimediaFunctions first, second;
    struct Row
    {
        QvMultimediaFunctions *device;
        std::int32_t function, state;
        Effect::Kind kind;
        std::int32_t value;
    };
    const Row rows[] = {
        {&first, 5, 10, Effect::SpecialKey, 20},
        {&first, 5, 10, Effect::None, 0}, // auto-repeat
        {&second, 5, 10, Effect::SpecialKey, 20},
        {&first, 5, 11, Effect::SpecialKey, 20},
        {&first, 5, 10, Effect::SpecialKey, 20},
        {&first, 16, 10, Effect::OnTheFlyPressed, 0},
        {&second, 16, 10, Effect::OnTheFlyPressed, 0},
        {&second, 16, 10, Effect::None, 0},
        {&second, 16, 11, Effect::OnTheFlyReleased, 0},
        {&first, 12, 10, Effect::KeyCode, 130},
        {&first, 23, 10, Effect::None, 0},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Effect e = rows[i].device->Resolve(rows[i].function, rows[i].state);
        EXPECT_EQ(e.kind, rows[i].kind) << i;
        EXPECT_EQ(e.value, rows[i].value) << i;
    }
}

} // namespace
} // namespace qv::test
