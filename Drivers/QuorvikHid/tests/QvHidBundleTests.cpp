// Loading the driver's property list: the shipped one, the vendor setting
// and malformed entries.

#include "Drivers/QuorvikHid/host/QvHidBundle.h"
#include "Drivers/QuorvikHid/host/QvHidHost.h"
#include "platform/kernel/IOCatalogue.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QvHidBundle, ShippedListLoadsWithTableAndPersonalities)
{
    QString error;
    auto bundle = QvHidBundle::load(QStringLiteral(QV_HID_BUNDLE), &error);
    ASSERT_TRUE(bundle) << error.toStdString();
    EXPECT_FALSE(bundle->personalities.empty());
    for (std::int32_t product : {7, 22, 33, 36, 37, 47, 66, 72, 77, 97, 265, 267, 271, 273, 275})
        EXPECT_NE(bundle->table->Find(product), nullptr) << product;
    EXPECT_EQ(bundle->table->Rule(600, 0).mode, QvInterfaceSetup::Mode::ByPersonality);
    EXPECT_EQ(bundle->table->Rule(7, 1).mode, QvInterfaceSetup::Mode::Refused);
    EXPECT_EQ(bundle->table->Rule(97, 9).mode, QvInterfaceSetup::Mode::Endpoints);
    EXPECT_TRUE(bundle->table->Find(22)->reInitCombined);
    EXPECT_FALSE(bundle->table->Find(77)->reInitCombined);
    EXPECT_EQ(bundle->table->Find(47)->specialKeyFallbackInterface, 1);
}

TEST(QvHidBundle, VendorIdGoesOnEveryPersonality)
{
    QString error;
    auto bundle = QvHidBundle::fromMap(
        {{"VendorID", 0x1A2B},
         {"IOKitPersonalities",
          QVariantList{QVariantMap{{"IOProviderClass", "IOUSBInterface"}, {"idProduct", 7}},
                       QVariantMap{{"IOProviderClass", "IOHIDInterface"}, {"ProductID", 97}}}}},
        &error);
    ASSERT_TRUE(bundle) << error.toStdString();
    EXPECT_EQ(bundle->personalities[0]->getNumber("idVendor")->value, 0x1A2Bu);
    EXPECT_EQ(bundle->personalities[1]->getNumber("VendorID")->value, 0x1A2Bu);
    EXPECT_FALSE(bundle->personalities[1]->containsKey("idVendor"));
    QvHidBundle::applyVendorId(*bundle, 0x3C4D);
    EXPECT_EQ(bundle->personalities[0]->getNumber("idVendor")->value, 0x3C4Du);
    EXPECT_EQ(bundle->vendorId, 0x3C4Du);
}

TEST(QvHidBundle, MalformedListsAreRefusedWithAReason)
{
    const QVariantMap rule{{"Endpoints", QVariantList{QVariantMap{{"Endpoint", "Mouse"}}}}};
    struct Case
    {
        const char *name;
        QVariantMap map;
    };
    const Case cases[] = {
        {"no vendor id", {{"QvProductSetup", QVariantList{}}}},
        {"vendor id too large", {{"VendorID", 0x10000}}},
        {"product without ids", {{"VendorID", 1}, {"QvProductSetup", QVariantList{QVariantMap{}}}}},
        {"product id too large",
         {{"VendorID", 1}, {"QvProductSetup", QVariantList{QVariantMap{{"ProductIDs", QVariantList{70000}}}}}}},
        {"unknown endpoint",
         {{"VendorID", 1},
          {"QvProductSetup",
           QVariantList{QVariantMap{
               {"ProductIDs", QVariantList{5}},
               {"Interfaces",
                QVariantMap{{"0", QVariantMap{{"Endpoints", QVariantList{QVariantMap{{"Endpoint", "Pen"}}}}}}}}}}}}},
        {"bad interface number",
         {{"VendorID", 1},
          {"QvProductSetup",
           QVariantList{QVariantMap{{"ProductIDs", QVariantList{5}}, {"Interfaces", QVariantMap{{"x", rule}}}}}}}},
        {"negative capabilities",
         {{"VendorID", 1},
          {"QvProductSetup",
           QVariantList{QVariantMap{{"ProductIDs", QVariantList{5}}, {"ReInitMouseCapabilities", -1}}}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(QvHidBundle::fromMap(c.map, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    EXPECT_FALSE(QvHidBundle::load(QStringLiteral("/nonexistent/QuorvikHid.plist"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(QvHidHost, LocationIdsFollowBusAndPorts)
{
    EXPECT_EQ(QvHidHost::locationId(1, "2"), 0x01200000u);
    EXPECT_EQ(QvHidHost::locationId(3, "1.4.2"), 0x03142000u);
    EXPECT_EQ(QvHidHost::locationId(2, ""), 0x02000000u);
}

TEST(QvHidHost, BluetoothThroughUhidTakesTheProviderItsPersonalitiesDrive)
{
    constexpr std::uint32_t kVendor = 0x1A2B;
    auto personality = [&](const char *driver, const char *provider, std::uint32_t product) {
        auto p = kernel::OSDictionary::withCapacity();
        p->setObject("IOClass", std::string(driver));
        p->setObject("IOProviderClass", std::string(provider));
        p->setObject("VendorID", kernel::OSNumberValue(kVendor, 32));
        p->setObject("ProductID", kernel::OSNumberValue(product, 32));
        return p;
    };
    auto &catalogue = kernel::IOCatalogue::shared();
    catalogue.reset();
    catalogue.addDrivers({personality("QvBluetoothInterface", "IOBluetoothDevice", 200),
                          personality("QvBTLEInterface", "IOHIDInterface", 201),
                          personality("QvBluetoothInterface", "IOBluetoothDevice", 202),
                          personality("QvBTLEInterface", "IOHIDInterface", 202)});
    struct Case
    {
        const char *name;
        std::uint32_t vendor, product;
        bool throughUhid;
        std::string_view provider;
    };
    const Case cases[] = {
        {"a classic product through uhid", kVendor, 200, true, "IOBluetoothDevice"},
        {"an LE product", kVendor, 201, true, "IOHIDInterface"},
        {"a product of both kinds: LE", kVendor, 202, true, "IOHIDInterface"},
        {"no personality: LE", kVendor, 203, true, "IOHIDInterface"},
        {"another maker's classic product: LE", 0x1A2C, 200, true, "IOHIDInterface"},
        {"the kernel's Bluetooth transport is classic", kVendor, 201, false, "IOBluetoothDevice"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto provider = QvHidHost::bluetoothProvider(c.vendor, c.product, c.throughUhid);
        ASSERT_TRUE(provider);
        EXPECT_EQ(provider->getClassName(), c.provider);
        EXPECT_EQ(provider->getNumberProperty("ProductID")->value, c.product);
        EXPECT_EQ(provider->getNumberProperty("VendorID")->value, c.vendor);
    }
    catalogue.reset();
}

} // namespace
} // namespace qv
