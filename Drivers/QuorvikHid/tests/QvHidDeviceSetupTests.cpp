// Per-product set-up of the nub: which endpoints each product and interface
// gets from the shipped product table, and by personality for the others.

#include "Drivers/QuorvikHid/DevTree.h"
#include "Drivers/QuorvikHid/QvConsumer.h"
#include "Drivers/QuorvikHid/QvEndpointIds.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "Drivers/QuorvikHid/QvQuorvik.h"
#include "Drivers/QuorvikHid/tests/QvHidTestSupport.h"

#include "platform/kernel/IOHIKeyboard.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace qv::test {
namespace {

using namespace kernel;

struct Expected
{
    std::optional<std::uint32_t> mouse;    // capabilities, none: no mouse
    std::optional<std::uint32_t> keyboard; // capabilities, none: no keyboard
    bool systemKeyboard = true;
    std::optional<std::uint32_t> special;
    std::optional<std::uint32_t> consumer;
    bool published = false;
    bool interfacesUp = false; // notification 116
};

struct SetupCase
{
    const char *name;
    int product;
    int interface;
    int devType; // of the personality handed to InitDevice; -1: none
    std::optional<std::uint32_t> capabilities;
    Expected expected;
};

// A started nub of its own, with a port, fed the wrapper of a real
// interface driver whose interface has a system keyboard and pointer.
class NubSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = std::make_unique<ScopedModule>(std::vector{UsbPersonality(900, 0, 4, 0)});
        usb = std::make_unique<SimulatedUsbDevice>(900);
        auto *provider = usb->AddInterface(0, Concat(kKeyboardDescriptor, kMouseDescriptor));
        driver = DriverOn(provider);
        ASSERT_NE(driver, nullptr);
        ASSERT_NO_FATAL_FAILURE(StartNub(anchor, nub));
        port = std::make_shared<RecordingPort>();
        ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
    }
    void TearDown() override
    {
        if (nub) {
            nub->stop(anchor.get());
            nub->detach(anchor.get());
            nub.reset();
        }
        usb.reset();
        module.reset();
    }

    OSPtr<OSDictionary> Personality(int devType, std::optional<std::uint32_t> capabilities)
    {
        auto p = OSDictionary::withCapacity();
        if (devType >= 0)
            p->setObject("DevType", OSNumberValue(static_cast<std::uint32_t>(devType), 32));
        if (capabilities)
            p->setObject("Capabilities", OSNumberValue(*capabilities, 32));
        return p;
    }

    // Waits for the work loop to pass a marker notification, so that any
    // notification queued before it has been sent.
    std::vector<Bytes> MessagesSoFar()
    {
        nub->QueueNotification(9999);
        auto messages = port->waitForMessage(Notify(9999));
        EXPECT_EQ(messages.back(), Notify(9999));
        messages.pop_back();
        return messages;
    }

    std::unique_ptr<ScopedModule> module;
    std::unique_ptr<SimulatedUsbDevice> usb;
    QvHidInterface *driver = nullptr;
    OSPtr<IOService> anchor;
    OSPtr<QvHidDevice> nub;
    std::shared_ptr<RecordingPort> port;
};

TEST_F(NubSetup, EachProductAndInterfaceGetsItsEndpoints)
{
    const SetupCase cases[] = {
        {"combined product 7 on interface 0", 7, 0, 4, 0, {0x200000, 0, false, {}, {}, true, true}},
        {"product 7 refuses interface 1", 7, 1, 2, 0x1, {}},
        {"product 77 is combined too", 77, 0, -1, {}, {0x200000, 0, false, {}, {}, true, true}},
        {"product 33 keyboard", 33, 1, 2, 0x9, {{}, 0x40001, true, {}, {}, true, false}},
        {"product 33 refuses interface 2", 33, 2, 2, 0x9, {}},
        {"product 33 mouse keeps 0", 33, 0, 1, 0x77, {0, {}, true, {}, {}, false, false}},
        {"product 36 keyboard", 36, 1, -1, {}, {{}, 0x5FFFE, true, {}, {}, true, false}},
        {"product 37 keyboard", 37, 1, -1, {}, {{}, 0x5FFFF, true, {}, {}, true, false}},
        {"product 66 mouse and keyboard", 66, 0, -1, {}, {0, 0, false, {}, {}, true, true}},
        {"product 97 on any interface", 97, 5, -1, {}, {0x13000000, 0x13000000, false, 0x13040000, {}, true, true}},
        {"product 265 keyboard and mouse without interface", 265, 0, -1, {},
         {0, 0x2000000, true, {}, {}, true, true}},
        {"product 265 consumer", 265, 1, -1, {}, {{}, {}, true, {}, 0x40000, false, false}},
        {"product 271 special keys by personality", 271, 1, 3, 0x44, {{}, {}, true, 0x44, {}, false, false}},
        {"product 271 special-key-only refuses a keyboard", 271, 3, 2, 0x44, {}},
        {"product 275 mouse on interface 2", 275, 2, -1, {}, {0x8000000, {}, true, {}, {}, false, false}},
        {"unlisted keyboard by personality", 600, 0, 2, 0x1234, {{}, 0x1234, true, {}, {}, true, false}},
        {"unlisted mouse by personality", 600, 1, 1, 0x55, {0x55, {}, true, {}, {}, false, false}},
        {"unlisted combined by personality", 600, 0, 6, 0x7, {0x7, 0x7, false, {}, {}, true, true}},
        {"unlisted consumer is refused", 600, 0, 5, 0x40000, {}},
        {"personality without Capabilities is refused", 600, 0, 2, {}, {}},
        {"personality without DevType is refused", 600, 0, -1, 0x1, {}},
    };
    for (const SetupCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto personality = Personality(c.devType, c.capabilities);
        const bool created = nub->InitDevice(driver->CreateInterfaceWrapper(), c.product, c.interface,
                                             personality.get());
        const Expected &e = c.expected;
        const bool anyExpected = e.mouse || e.keyboard || e.special || e.consumer;
        EXPECT_EQ(created, anyExpected);

        auto mouse = nub->MouseEndpoint();
        ASSERT_EQ(static_cast<bool>(mouse), e.mouse.has_value());
        if (mouse) {
            EXPECT_EQ(mouse->Capabilities(), *e.mouse);
        }
        auto keyboard = nub->KeyboardEndpoint();
        ASSERT_EQ(static_cast<bool>(keyboard), e.keyboard.has_value());
        if (keyboard) {
            EXPECT_EQ(keyboard->Capabilities(), *e.keyboard);
            EXPECT_EQ(keyboard->HasSystemKeyboard(), e.systemKeyboard);
        }
        auto special = nub->SpecialKeyEndpoint();
        ASSERT_EQ(static_cast<bool>(special), e.special.has_value());
        if (special) {
            EXPECT_EQ(special->Capabilities(), *e.special);
        }
        auto consumer = nub->ConsumerEndpoint();
        ASSERT_EQ(static_cast<bool>(consumer), e.consumer.has_value());
        if (consumer) {
            EXPECT_EQ(consumer->Capabilities(), *e.consumer);
        }

        EXPECT_EQ(nub->isRegistered(), e.published);
        const auto messages = MessagesSoFar();
        const bool up = std::count(messages.begin(), messages.end(), Notify(kQvNotifyInterfacesUp)) > 0;
        EXPECT_EQ(up, e.interfacesUp);
    }
}

TEST_F(NubSetup, PublishingSetsTheWrappersIdsAndMakesTheNubFindable)
{
    auto personality = Personality(2, 0x1);
    nub->InitDevice(driver->CreateInterfaceWrapper(), 600, 0, personality.get());
    ASSERT_TRUE(nub->isRegistered());
    EXPECT_EQ(nub->getNumberProperty("VendorID")->value, kVendor);
    EXPECT_EQ(nub->getNumberProperty("ProductID")->value, 900u); // the wrapper's product
    EXPECT_EQ(nub->getNumberProperty("LocationID")->value, 0x14200000u);
    const auto found = IOService::getMatchingServices(QvHidDevice::kClassName);
    EXPECT_NE(std::find(found.begin(), found.end(), OSPtr<IOService>(nub)), found.end());
}

TEST_F(NubSetup, MissingEndpointsComeBackFromTheRecordedInterfaces)
{
    struct ReInitCase
    {
        const char *name;
        int product;
        int devType;
        std::optional<std::uint32_t> mouseAfter;
    };
    // Product 22 re-creates its mouse with fixed capabilities; product 77
    // only when the recorded interface's personality says DevType 1.
    const ReInitCase cases[] = {
        {"22 re-creates its mouse", 22, 4, 0x200000},
        {"77 with a combined personality does not", 77, 4, {}},
    };
    for (const ReInitCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto personality = Personality(c.devType, 0x3);
        nub->InitDevice(driver->CreateInterfaceWrapper(), c.product, 0, personality.get());
        ASSERT_TRUE(nub->MouseEndpoint());
        nub->TermDevice();
        ASSERT_FALSE(nub->MouseEndpoint());
        auto mouse = nub->GetQvMouse();
        ASSERT_EQ(static_cast<bool>(mouse), c.mouseAfter.has_value());
        if (mouse) {
            EXPECT_EQ(mouse->Capabilities(), *c.mouseAfter);
        }
    }
}

TEST_F(NubSetup, ConcurrentSetUpLeavesOneEndpointPerSlot)
{
    auto personality = Personality(4, 0);
    QvInterfaceWrapper *wrapper = driver->CreateInterfaceWrapper();
    std::atomic<int> created{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            while (!go)
                std::this_thread::yield();
            if (nub->InitDevice(wrapper, 7, 0, personality.get()))
                ++created;
            nub->InitQvMouse(wrapper, 7);
        });
    }
    go = true;
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(created.load(), 1);
    auto mouse = nub->MouseEndpoint();
    auto keyboard = nub->KeyboardEndpoint();
    ASSERT_TRUE(mouse);
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(mouse->Capabilities(), 0x200000u);
    // One reference in the slot, one here.
    EXPECT_EQ(mouse->getRetainCount(), 2);
}

TEST_F(NubSetup, KeyboardIsPublishedOnItsSystemKeyboardByIdNotAddress)
{
    auto personality = Personality(2, 0x1);
    nub->InitDevice(driver->CreateInterfaceWrapper(), 600, 0, personality.get());
    auto keyboard = nub->KeyboardEndpoint();
    ASSERT_TRUE(keyboard && keyboard->HasSystemKeyboard());
    OSPtr<IOService> system = DevTree::FindDevice(driver, false, IOHIKeyboard::kClassName);
    ASSERT_TRUE(system);
    const std::uint64_t id = QvHidDevice::GetDeviceIdProperty(system.get(), QvKeyboard::kKeyboardIdProperty);
    EXPECT_EQ(id, keyboard->KeyboardId());
    EXPECT_NE(id, reinterpret_cast<std::uintptr_t>(keyboard.get()));
    EXPECT_EQ(QvEndpointIds::Lookup(id).get(), keyboard.get());

    nub->TermDevice();
    keyboard.reset();
    EXPECT_FALSE(QvEndpointIds::Lookup(id));
    EXPECT_EQ(QvHidDevice::GetDeviceIdProperty(system.get(), QvKeyboard::kKeyboardIdProperty), 0u);
}

} // namespace
} // namespace qv::test
