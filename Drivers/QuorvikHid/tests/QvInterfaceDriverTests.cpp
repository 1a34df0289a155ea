// The interface drivers on simulated devices: nub sharing, which interfaces
// start, the special-key descriptor test, report routing and stopping.

#include "Drivers/QuorvikHid/QvBTLEInterface.h"
#include "Drivers/QuorvikHid/QvBluetoothInterface.h"
#include "Drivers/QuorvikHid/QvEndpointIds.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "Drivers/QuorvikHid/QvQuorvik.h"
#include "Drivers/QuorvikHid/tests/QvHidTestSupport.h"
#include "platform/kernel/IOBluetoothDevice.h"
#include "platform/kernel/IOHIDInterface.h"
#include "platform/kernel/ManualIOClock.h"

namespace qv::test {
namespace {

using namespace kernel;

TEST(QvHidInterface, InterfacesOfOneDeviceShareOneNub)
{
    ScopedModule module({UsbPersonality(33, 0, 1, 0), UsbPersonality(33, 1, 2, 0)});
    SimulatedUsbDevice usb(33);
    auto *first = DriverOn(usb.AddInterface(0, kMouseDescriptor));
    auto *second = DriverOn(usb.AddInterface(1, kKeyboardDescriptor));
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->Device(), nullptr);
    EXPECT_EQ(first->Device(), second->Device());
    EXPECT_TRUE(first->Device()->MouseEndpoint());
    EXPECT_TRUE(first->Device()->KeyboardEndpoint());
}

TEST(QvHidInterface, OnlyInterfacesZeroToTwoStart)
{
    ScopedModule module({UsbPersonality(33, -1, 2, 0)});
    SimulatedUsbDevice usb(33);
    for (int number : {0, 1, 2})
        EXPECT_NE(DriverOn(usb.AddInterface(number, kKeyboardDescriptor)), nullptr) << number;
    EXPECT_EQ(DriverOn(usb.AddInterface(3, kKeyboardDescriptor)), nullptr);
}

TEST(QvHidInterface, WithoutAUsbDeviceAboveNothingStarts)
{
    ScopedModule module({UsbPersonality(33, 0, 2, 0)});
    auto orphan = OSMake<IOUSBInterface>();
    orphan->init();
    orphan->setProperty("idVendor", OSNumberValue(kVendor, 32));
    orphan->setProperty("idProduct", OSNumberValue(33, 32));
    orphan->setProperty("bInterfaceNumber", OSNumberValue(0, 32));
    orphan->setReportDescriptor(kKeyboardDescriptor);
    orphan->registerService();
    EXPECT_EQ(DriverOn(orphan.get()), nullptr);
    orphan->terminate();
}

TEST(QvHidInterface, SpecialKeyInterfacesNeedFourTopLevelCollections)
{
    struct Case
    {
        const char *name;
        int product;
        int interface;
        Bytes descriptor;
        bool starts;
        bool becomesKeyboard;
    };
    Bytes longTail = VendorDescriptor(3);
    longTail.resize(200, 0x00); // padding items (Input of nothing is not a collection)
    for (std::size_t i = 69; i + 1 < 199; i += 2) {
        longTail[i] = 0x09; // usage items
        longTail[i + 1] = 0x01;
    }
    longTail = Concat(longTail, VendorDescriptor(1));
    const Case cases[] = {
        {"four collections", 500, 1, VendorDescriptor(4), true, false},
        {"three collections", 500, 1, VendorDescriptor(3), false, false},
        {"product 47 on interface 1 becomes a keyboard", 47, 1, VendorDescriptor(3), true, true},
        {"product 47 on interface 2 does not", 47, 2, VendorDescriptor(3), false, false},
        {"the fourth collection after byte 200 does not count", 500, 1, longTail, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedModule module({UsbPersonality(c.product, c.interface, 3, 0x40000)});
        SimulatedUsbDevice usb(c.product);
        auto *driver = DriverOn(usb.AddInterface(c.interface, c.descriptor));
        ASSERT_EQ(driver != nullptr, c.starts);
        if (!driver)
            continue;
        EXPECT_EQ(driver->IsSpecialKeyInterface(), !c.becomesKeyboard);
        if (c.becomesKeyboard) {
            EXPECT_EQ(driver->GetPersonalities()->getNumber("DevType")->value, 2u);
            EXPECT_EQ(driver->GetPersonalities()->getNumber("Capabilities")->value, 0x5FFFEu);
            auto keyboard = driver->Device()->KeyboardEndpoint();
            ASSERT_TRUE(keyboard);
            EXPECT_EQ(keyboard->Capabilities(), 0x5FFFEu);
        }
    }
}

TEST(QvHidInterface, DescriptorTestParsesItemsInsteadOfCountingBytes)
{
    // Two real collections whose data bytes look like collection items
    // (usage 0xA1, logical maximum 0xC0): a byte count would find more.
    const Bytes tricky = {
        0x06, 0x01, 0xFF, 0x09, 0xA1, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xC0, 0x00, 0x75, 0x08,
        0x95, 0x01, 0x81, 0x02, 0xC0, 0x09, 0xA1, 0xA1, 0x01, 0x26, 0xC0, 0x00, 0x09, 0xC0,
        0x81, 0x02, 0xC0, 0x09, 0xC0, 0x09, 0xA1, 0x09, 0xC0, 0x09, 0xA1,
    };
    EXPECT_FALSE(QvHidInterface::HasQuorvikCollections(tricky));
    EXPECT_TRUE(QvHidInterface::HasQuorvikCollections(VendorDescriptor(4)));
    EXPECT_FALSE(QvHidInterface::HasQuorvikCollections(VendorDescriptor(3)));
    // A descriptor cut inside an item is judged on its whole items.
    Bytes cut = VendorDescriptor(4);
    cut.pop_back();
    EXPECT_FALSE(QvHidInterface::HasQuorvikCollections(cut));
}

TEST(QvHidInterface, ReportsThatNeedNoChangePassUnchanged)
{
    struct Case
    {
        const char *name;
        int product;
        int interface;
        int devType;
        Bytes descriptor;
        Bytes report;
    };
    const Case cases[] = {
        {"keyboard", 33, 1, 2, kKeyboardDescriptor, {0x02, 0x00, 0x04, 0x05, 0, 0, 0, 0}},
        {"mouse", 33, 0, 1, kMouseDescriptor, {0x01, 0x05, 0xFB, 0x01}},
        {"special keys", 271, 1, 3, VendorDescriptor(4), Bytes(16, 0x11)},
        {"consumer control", 265, 1, 5, kConsumerDescriptor, {0xE9, 0x00}},
        {"product without endpoints", 7, 1, 2, kKeyboardDescriptor, {0x00, 0x00, 0x2C, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedModule module({UsbPersonality(c.product, c.interface, c.devType, 0x40000)});
        SimulatedUsbDevice usb(c.product);
        auto sink = std::make_shared<RecordingSink>();
        auto *provider = usb.AddInterface(c.interface, c.descriptor, sink);
        ASSERT_NE(DriverOn(provider), nullptr);
        provider->deliverReport(c.report);
        provider->deliverReport(c.report, kIOHIDReportTypeFeature);
        ASSERT_EQ(sink->reports().size(), 1u);
        EXPECT_EQ(sink->reports().front(), c.report);
    }
}

TEST(QvHidInterface, KeyboardReportsFindTheMouseOfAnotherInterface)
{
    // Interface 1 is a pointer whose personality sets up nothing; the first
    // keyboard report makes its mouse endpoint.
    ScopedModule module({UsbPersonality(600, 0, 2, 0x1), UsbPersonality(600, 1, 7, 0x2)});
    SimulatedUsbDevice usb(600);
    auto *keyboardProvider = usb.AddInterface(0, kKeyboardDescriptor);
    auto *mouseDriver = DriverOn(usb.AddInterface(1, kMouseDescriptor));
    ASSERT_NE(mouseDriver, nullptr);
    QvHidDevice *nub = DriverOn(keyboardProvider)->Device();
    auto port = std::make_shared<RecordingPort>();
    ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
    ASSERT_TRUE(nub->KeyboardEndpoint());
    ASSERT_FALSE(nub->MouseEndpoint());

    keyboardProvider->deliverReport(Bytes{0, 0, 0x04, 0, 0, 0, 0, 0});
    auto mouse = nub->MouseEndpoint();
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->Capabilities(), 0u);
    EXPECT_EQ(mouse->Wrapper(), mouseDriver->CreateInterfaceWrapper());
    const auto messages = port->waitForMessage(Notify(kQvNotifyInterfacesUp));
    EXPECT_EQ(std::count(messages.begin(), messages.end(), Notify(kQvNotifyInterfacesUp)), 1);
}

TEST(QvHidInterface, StoppingTheCreatorKeepsEndpointsUntilTheLastInterfaceStops)
{
    ScopedModule module({UsbPersonality(33, 0, 1, 0), UsbPersonality(33, 1, 2, 0)});
    auto usb = std::make_unique<SimulatedUsbDevice>(33);
    auto *creatorProvider = usb->AddInterface(0, kMouseDescriptor);
    auto *otherProvider = usb->AddInterface(1, kKeyboardDescriptor);
    QvHidDevice *nub = DriverOn(creatorProvider)->Device();
    ASSERT_NE(nub, nullptr);
    const std::uint64_t keyboardId = nub->KeyboardEndpoint()->KeyboardId();
    ASSERT_TRUE(QvEndpointIds::Lookup(keyboardId));

    creatorProvider->terminate();
    ASSERT_NE(DriverOn(otherProvider), nullptr);
    EXPECT_EQ(DriverOn(otherProvider)->Device(), nub);
    EXPECT_TRUE(nub->MouseEndpoint());
    EXPECT_TRUE(QvEndpointIds::Lookup(keyboardId));

    otherProvider->terminate();
    EXPECT_FALSE(QvEndpointIds::Lookup(keyboardId));
}

TEST(QvHidInterface, BaseStartIsRetriedSixTimesTenMillisecondsApart)
{
    // A provider whose descriptor is missing for the first attempts.
    class FlakyInterface final : public IOUSBInterface
    {
    public:
        mutable int failures = 0;
        OSPtr<IOMemoryDescriptor> copyReportDescriptor() const override
        {
            if (failures-- > 0)
                return {};
            return IOUSBInterface::copyReportDescriptor();
        }
    };
    struct Case
    {
        int failures;
        bool starts;
    };
    for (const Case c : {Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.failures);
        ManualIOClock clock;
        ScopedIOClock scoped(clock);
        ScopedModule module({UsbPersonality(33, 1, 2, 0)});
        SimulatedUsbDevice usb(33);
        auto provider = OSMake<FlakyInterface>();
        provider->init();
        provider->setProperty("idVendor", OSNumberValue(kVendor, 32));
        provider->setProperty("idProduct", OSNumberValue(33, 32));
        provider->setProperty("bInterfaceNumber", OSNumberValue(1, 32));
        provider->setReportDescriptor(kKeyboardDescriptor);
        provider->failures = c.failures;
        provider->attach(usb.Device());
        provider->registerService();
        EXPECT_EQ(DriverOn(provider.get()) != nullptr, c.starts);
        EXPECT_EQ(clock.elapsed(), std::chrono::milliseconds(10 * std::min(c.failures, 5)));
        provider->terminate();
    }
}

TEST(QvInterfaceDrivers, BluetoothDriversRaiseTheirProbeScore)
{
    auto provider = OSMake<IOService>();
    provider->init();
    struct Case
    {
        const char *name;
        OSPtr<IOService> driver;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"USB", OSMake<QvHidInterface>(), 100},
        {"Bluetooth", OSMake<QvBluetoothInterface>(), 10100},
        {"Bluetooth LE", OSMake<QvBTLEInterface>(), 10100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t score = 100;
        EXPECT_EQ(c.driver->probe(provider.get(), &score), c.driver.get());
        EXPECT_EQ(score, c.expected);
    }
}

OSPtr<OSDictionary> BluetoothPersonality(const char *driverClass, const char *providerClass, int product,
                                         int devType, std::uint32_t capabilities)
{
    auto p = OSDictionary::withCapacity();
    p->setObject("IOClass", std::string(driverClass));
    p->setObject("IOProviderClass", std::string(providerClass));
    p->setObject("VendorID", OSNumberValue(kVendor, 32));
    p->setObject("ProductID", OSNumberValue(static_cast<std::uint32_t>(product), 32));
    p->setObject("DevType", OSNumberValue(static_cast<std::uint32_t>(devType), 32));
    p->setObject("Capabilities", OSNumberValue(capabilities, 32));
    return p;
}

template <class Provider>
OSPtr<Provider> BluetoothProvider(int product, const Bytes &descriptor, std::shared_ptr<IOHIDReportSink> sink)
{
    auto provider = OSMake<Provider>();
    provider->init();
    provider->setProperty("VendorID", OSNumberValue(kVendor, 32));
    provider->setProperty("ProductID", OSNumberValue(static_cast<std::uint32_t>(product), 32));
    provider->setReportDescriptor(descriptor);
    provider->setReportSink(std::move(sink));
    return provider;
}

TEST(QvInterfaceDrivers, EachBluetoothDriverHasANubOfItsOwn)
{
    ScopedModule module({BluetoothPersonality("QvBluetoothInterface", "IOBluetoothDevice", 600, 1, 0)});
    auto a = BluetoothProvider<IOBluetoothDevice>(600, kMouseDescriptor, nullptr);
    auto b = BluetoothProvider<IOBluetoothDevice>(600, kMouseDescriptor, nullptr);
    a->registerService();
    b->registerService();
    auto *da = DriverOn<QvBluetoothInterface>(a.get());
    auto *db = DriverOn<QvBluetoothInterface>(b.get());
    ASSERT_TRUE(da && db);
    EXPECT_NE(da->Device(), db->Device());
    EXPECT_TRUE(da->Device()->MouseEndpoint());
    a->terminate();
    b->terminate();
}

TEST(QvInterfaceDrivers, ABluetoothDriverForAnotherProductDoesNotStart)
{
    ScopedModule module({});
    auto provider = BluetoothProvider<IOBluetoothDevice>(601, kMouseDescriptor, nullptr);
    auto driver = OSMake<QvBluetoothInterface>();
    auto personality = BluetoothPersonality("QvBluetoothInterface", "IOBluetoothDevice", 600, 1, 0);
    ASSERT_TRUE(driver->init(personality.get()));
    ASSERT_TRUE(driver->attach(provider.get()));
    EXPECT_FALSE(driver->start(provider.get()));
    EXPECT_EQ(driver->Device(), nullptr);
    driver->detach(provider.get());
}

TEST(QvInterfaceDrivers, BluetoothReportsThatNeedNoChangePassUnchanged)
{
    const Bytes btleMouse = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x02, 0x09, 0x01, 0xA1, 0x00, 0x05,
                             0x09, 0x19, 0x01, 0x29, 0x05, 0x15, 0x00, 0x25, 0x01, 0x95, 0x05, 0x75, 0x01,
                             0x81, 0x02, 0x95, 0x01, 0x75, 0x03, 0x81, 0x03, 0x05, 0x01, 0x09, 0x30, 0x09,
                             0x31, 0x16, 0x01, 0x80, 0x26, 0xFF, 0x7F, 0x75, 0x10, 0x95, 0x02, 0x81, 0x06,
                             0xC0, 0xC0};
    // Identifier 4 would be a vendor key report, which the special-key endpoint takes.
    const std::vector<Bytes> reports = {{0x02, 0x01, 0x10, 0x00, 0xF0, 0xFF}, {0x03, 0x07, 0, 0}, {0x06, 0x00}};
    {
        ScopedModule module({BluetoothPersonality("QvBTLEInterface", "IOHIDInterface", 97, 3, 0x13040000)});
        auto sink = std::make_shared<RecordingSink>();
        auto provider = BluetoothProvider<IOHIDInterface>(97, btleMouse, sink);
        provider->registerService();
        auto *driver = DriverOn<QvBTLEInterface>(provider.get());
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(driver->Device()->SpecialKeyEndpoint());
        for (const Bytes &r : reports)
            provider->deliverReport(r);
        EXPECT_EQ(sink->reports(), reports);
        provider->terminate();
    }
    {
        ScopedModule module({BluetoothPersonality("QvBluetoothInterface", "IOBluetoothDevice", 600, 4, 0x40000)});
        auto sink = std::make_shared<RecordingSink>();
        auto provider = BluetoothProvider<IOBluetoothDevice>(600, Concat(kKeyboardDescriptor, kMouseDescriptor),
                                                             sink);
        provider->registerService();
        ASSERT_NE(DriverOn<QvBluetoothInterface>(provider.get()), nullptr);
        for (const Bytes &r : reports)
            provider->deliverReport(r);
        EXPECT_EQ(sink->reports(), reports);
        provider->terminate();
    }
}

TEST(QvInterfaceWrapper, AnswersNothingOnceItsDriverIsGone)
{
    OSPtr<QvInterfaceWrapper> wrapper;
    {
        auto driver = OSMake<QvHidInterface>();
        auto personality = UsbPersonality(33, 0, 1, 0);
        ASSERT_TRUE(driver->init(personality.get()));
        wrapper = OSPtr<QvInterfaceWrapper>::retain(driver->CreateInterfaceWrapper());
        EXPECT_EQ(wrapper->GetInterface().get(), driver.get());
        EXPECT_EQ(wrapper->GetInterfaceType(), kInterfaceUSB);
        EXPECT_EQ(wrapper->GetPersonalities()->getNumber("DevType")->value, 1u);
    }
    EXPECT_FALSE(wrapper->GetInterface());
    EXPECT_EQ(wrapper->GetLocationID(), 0xFFFFFFFFu);
    EXPECT_EQ(wrapper->GetVendorID(), 0u);
    EXPECT_FALSE(wrapper->GetPersonalities());
    auto report = IOMemoryDescriptor::withBytes(Bytes{1, 2});
    EXPECT_EQ(wrapper->SendUpReport(report.get(), kIOHIDReportTypeInput, 0), kIOReturnError);
}

} // namespace
} // namespace qv::test
