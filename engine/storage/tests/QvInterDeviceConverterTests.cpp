// Inter-device functions: engine function -> store details -> engine function.
#include "engine/storage/QvInterDeviceConverter.h"

#include "engine/storage/tests/QvVariantMatch.h"

#include <gtest/gtest.h>

namespace qv {
namespace QvInterDeviceConverterTests {

using C = QvInterDeviceConverter;

QVariantMap engineFunction(const QVariantMap &properties)
{
    return {{"Interdevice ID", "fn-1"}, {"Interdevice Name", "Boost"}, {"Interdevice Properties", properties}};
}

QVariantMap storedFunction(const QVariant &devicePID, const QVariantMap &function)
{
    QVariantMap details{{"UUID", "fn-1"}, {"InterDeviceName", "Boost"}, {"InterFunction", function}};
    if (devicePID.isValid())
        details.insert("DevicePID", devicePID);
    return details;
}

TEST(InterDeviceConverter, FunctionsRoundTrip)
{
    struct Case
    {
        const char *name;
        QVariantMap properties;
        QVariantMap stored;
        QVariantMap readBack;
    };
    const Case cases[] = {
        {"temporary sensitivity", {{"device", 0x1a2b}, {"command", 49}, {"param1", 400}, {"param2", 800}},
         storedFunction(0x1a2b, {{"id", "TEMPDPI"}, {"TempDPIX", 400}, {"TempDPIY", 800}}),
         {{"device", 0x1a2b}, {"command", 49}, {"param1", 400}, {"param2", 800}}},
        {"profile", {{"device", 5}, {"command", 17}, {"param1", "profile-4"}, {"param2", 0}},
         storedFunction(5, {{"id", "PROFILE"}, {"UUID", "profile-4"}}),
         {{"device", 5}, {"command", 17}, {"param1", "profile-4"}}},
        {"cycle down", {{"device", 5}, {"command", 53}},
         storedFunction(5, {{"id", "DPICYCLEDOWN"}}), {{"device", 5}, {"command", 53}}},
        {"sensitivity up", {{"device", 5}, {"command", 11}, {"param1", 3}},
         storedFunction(5, {{"id", "DPIUP"}}), {{"device", 5}, {"command", 11}}},
        {"on-the-fly", {{"device", 5}, {"command", 15}}, storedFunction(5, {{"id", "OTFS"}}),
         {{"device", 5}, {"command", 15}}},
        // The other device's key map is switched by index; the function
        // keeps its command and index.
        {"key map", {{"device", 5}, {"command", 50}, {"param1", 2}},
         storedFunction(5, {{"id", "KEYMAP"}, {"KeymapIndex", 3}}), {{"device", 5}, {"command", 50}, {"param1", 2}}},
        {"key maps cycled", {{"device", 5}, {"command", 50}, {"param1", 255}},
         storedFunction(5, {{"id", "KEYMAP"}, {"KeymapIndex", 256}}),
         {{"device", 5}, {"command", 50}, {"param1", 255}}},
        // Commands the other device cannot carry out have no function word.
        {"macro has no function", {{"device", 5}, {"command", 10}, {"param1", "m"}}, storedFunction(5, {}),
         {{"device", 5}}},
        {"no command", {{"device", 5}}, storedFunction(5, {}), {{"device", 5}}},
        {"no device", {{"command", 12}}, storedFunction({}, {{"id", "DPIDOWN"}}), {{"command", 12}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto stored = C::parsedInterDeviceToCoreData(engineFunction(c.properties));
        ASSERT_TRUE(stored);
        EXPECT_TRUE(test::matches(*stored, c.stored));
        const auto read = C::parsedInterDeviceFromCoreData(*stored);
        ASSERT_TRUE(read);
        EXPECT_TRUE(test::matches(*read, engineFunction(c.readBack)));
    }
}

TEST(InterDeviceConverter, StoredFunctionWordsAreMatchedExactly)
{
    struct Case
    {
        const char *id;
        QVariantMap readBack;
    };
    const Case cases[] = {
        {"DPICYCLEUP", {{"device", 5}, {"command", 52}}},
        {"CLICK", {{"device", 5}}},
        {"dpiup", {{"device", 5}}},
        {"keymap", {{"device", 5}}},
    };
    for (const Case &c : cases) {
        const auto read = C::parsedInterDeviceFromCoreData(storedFunction(5, {{"id", c.id}}));
        EXPECT_TRUE(test::matches(read->value("Interdevice Properties"), c.readBack)) << c.id;
    }
}

TEST(InterDeviceConverter, PartsLeftOutStayOut)
{
    EXPECT_EQ(C::parsedInterDeviceToCoreData(std::nullopt), std::nullopt);
    EXPECT_EQ(C::parsedInterDeviceFromCoreData(std::nullopt), std::nullopt);
    // No properties: no function record and no product id; back, no
    // function record gives no properties.
    EXPECT_TRUE(test::matches(*C::parsedInterDeviceToCoreData(QVariantMap{{"Interdevice ID", "x"}}), (QVariantMap{{"UUID", "x"}})));
    EXPECT_TRUE(test::matches(*C::parsedInterDeviceFromCoreData(QVariantMap{{"UUID", "x"}, {"DevicePID", 3}}),
              (QVariantMap{{"Interdevice ID", "x"}})));
}

} // namespace QvInterDeviceConverterTests
} // namespace qv
