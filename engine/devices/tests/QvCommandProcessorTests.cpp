// The dispatcher: platform, class and command to platform method, the
// answers for unknown platforms, classes and commands, missing methods, and
// the completeness of the command tables.
#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvCommandTable.h"
#include "engine/devices/QvPlatformRegistry.h"
#include "engine/devices/tests/DeviceTestSupport.h"
#include "testing/device-fakes/QvScriptedPlatform.h"

#include <array>
#include <map>
#include <optional>
#include <set>

namespace {

using M = QvPlatformMethod;
constexpr int kMethodResult = 77; // what the scripted methods answer

struct DispatchCase
{
    friend void PrintTo(const DispatchCase &row, std::ostream *os) { *os << row.name; }
    const char *name;
    quint16 platform;
    quint8 commandClass;
    quint16 command;
    bool withDevice;
    int expected;
    std::optional<M> reached; // the method called, if any
};

// A platform class with every method but the ones marked optional on
// keyboards and the on-board macro creation, like the oldest generation.
const std::set<M> kWithoutOptional = [] {
    std::set<M> methods;
    for (int i = 0; i < kQvPlatformMethodCount; ++i)
        methods.insert(M(i));
    for (M lacking : {M::setKBLEDEffects, M::setCustomRowRGBColor, M::setKBLEDExtendedEffects,
                      M::setPrismelClassLEDEffects, M::setPrismelClassCustomRowRGBColor,
                      M::setPrismelClassBrightness, M::newMacro, M::setClassLEDOnOff})
        methods.erase(lacking);
    return methods;
}();

class QvCommandProcessorTest : public DeviceTest, public ::testing::WithParamInterface<DispatchCase>
{
protected:
    QvScriptedPlatform older {kWithoutOptional, QvScriptedPlatform::answer(kMethodResult)};
    QvScriptedPlatform complete {QvScriptedPlatform::answer(kMethodResult)};
    std::vector<std::unique_ptr<QvPlatformRegistry::Override>> overrides;

    void SetUp() override
    {
        // 0x2500 and 0x3000 lack the optional methods; every other listed
        // platform has them all.
        for (const QvPlatformRegistry::Row &row : QvPlatformRegistry::rows()) {
            const bool old = row.platform == 0x2500 || row.platform == 0x3000;
            overrides.push_back(std::make_unique<QvPlatformRegistry::Override>(row.platform, old ? &older : &complete));
        }
    }

    std::optional<M> lastMethod() const
    {
        const auto calls = older.calls() + complete.calls();
        return calls.isEmpty() ? std::nullopt : std::optional<M>(calls.last().method);
    }
};

TEST_P(QvCommandProcessorTest, DispatchesByPlatformClassAndCommand)
{
    const DispatchCase &row = GetParam();
    std::shared_ptr<QvDevice> device = makeDevice(freshProductID());
    std::array<quint8, 256> parameters {};
    std::array<quint8, 256> reply {};

    const int result = QvCommandProcessor::executeCommandToDevice(row.withDevice ? device.get() : nullptr,
                                                                  row.platform, row.commandClass, row.command,
                                                                  parameters.data(), reply.data());
    EXPECT_EQ(result, row.expected);
    EXPECT_EQ(lastMethod(), row.reached);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QvCommandProcessorTest,
    ::testing::Values(
        DispatchCase {"UnknownPlatform", 0x9999, 0x00, 0x0081, true, 249, std::nullopt},
        DispatchCase {"UnknownPlatformWhateverTheClass", 0x9999, 0x42, 0x4242, true, 249, std::nullopt},
        DispatchCase {"GenericWithoutDevice", 0x2500, 0x00, 0x0081, false, 249, std::nullopt},
        DispatchCase {"GenericReachesItsMethod", 0x2500, 0x00, 0x0081, true, kMethodResult, M::getFirmwareVersion},
        DispatchCase {"MissingMethodAnswersZero", 0x2500, 0x06, 0x0602, true, 0, std::nullopt},
        DispatchCase {"NewerGenerationHasIt", 0x2560, 0x06, 0x0602, true, kMethodResult, M::newMacro},
        DispatchCase {"UnknownClass", 0x2560, 0x09, 0x0900, true, 247, std::nullopt},
        DispatchCase {"UnknownCommandOfKnownClass", 0x2560, 0x03, 0x030C, true, 246, std::nullopt},
        DispatchCase {"UnlistedProximityCodeAnswersZero", 0x2560, 0x0B, 0x0B04, true, 0, std::nullopt},
        DispatchCase {"SensitivityClassShortCode", 0x2500, 0x04, 0x0B01, true, kMethodResult, M::setSingleDPIStageData},
        DispatchCase {"SameCodeInProximityClass", 0x2560, 0x0B, 0x0B01, true, kMethodResult, M::setProximitySensorCalibration},
        DispatchCase {"OptionalPerClassLightingMissing", 0x2500, 0x0F, 0x0F02, true, 0, std::nullopt},
        DispatchCase {"OptionalPerClassLightingPresent", 0x4000, 0x0F, 0x0F02, true, kMethodResult, M::setPrismelClassLEDEffects},
        DispatchCase {"CombinedCall", 0x4052, 0xFF, 0x280C, true, kMethodResult, M::getCombinedCall},
        DispatchCase {"BLEWithoutDeviceReachesTheMethod", 0x3000, 0x00, 0x0082, false, kMethodResult, M::getSerialNumber},
        DispatchCase {"BLEHasNoFirmwareVersion", 0x3000, 0x00, 0x0081, true, 246, std::nullopt},
        DispatchCase {"BLEProximityState", 0x3000, 0x0B, 0x0B83, true, kMethodResult, M::getProximitySensorState},
        DispatchCase {"BLEUnlistedProximityCode", 0x3000, 0x0B, 0x0B04, true, 246, std::nullopt},
        DispatchCase {"BLEOnlyShortSensitivityCode", 0x3000, 0x04, 0x0402, true, 246, std::nullopt},
        DispatchCase {"BLEUnknownClass", 0x3000, 0x02, 0x0200, true, 247, std::nullopt},
        DispatchCase {"BLELacksClassLighting", 0x3000, 0x03, 0x0309, true, 0, std::nullopt},
        DispatchCase {"Legacy1000AnyOtherCodeIsZero", 0x1000, 0x05, 0x0500, true, 0, std::nullopt},
        DispatchCase {"Legacy1000MatchesCodeWhateverTheClass", 0x1000, 0x42, 0x0088, true, kMethodResult, M::getGameMode},
        DispatchCase {"Legacy2000UnknownCode", 0x2000, 0x05, 0x0500, true, 246, std::nullopt},
        DispatchCase {"Legacy2000ProfileData", 0x2000, 0x07, 0x0106, true, kMethodResult, M::getProfileData},
        DispatchCase {"HeadsetClassWithoutCommands", 0xC200, 0x03, 0x0300, true, 247, std::nullopt},
        DispatchCase {"HeadsetSideTone", 0xC100, 0x00, 0xF105, true, kMethodResult, M::setMicSideToneGain},
        DispatchCase {"HeadsetUnknownCode", 0xC300, 0x00, 0x0081, true, 246, std::nullopt},
        DispatchCase {"HeadsetBattery", 0xC100, 0x07, 0x0784, true, kMethodResult, M::getDeviceChargingStatus},
        DispatchCase {"HeadsetWithoutPowerClass", 0xC000, 0x07, 0x0780, true, 247, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QvCommandProcessorTest, PassesTheBuffersAndLeavesOutTheReplyWhereTheTableSaysSo)
{
    std::shared_ptr<QvDevice> device = makeDevice(freshProductID());
    std::array<quint8, 256> parameters {};
    std::array<quint8, 256> reply {};
    (void)QvCommandProcessor::executeCommandToDevice(device.get(), 0x1000, 0, 0x0088, parameters.data(), reply.data());
    (void)QvCommandProcessor::executeCommandToDevice(device.get(), 0x1000, 0, 0x0008, parameters.data(), reply.data());
    (void)QvCommandProcessor::executeCommandToDevice(device.get(), 0x1000, 0, 0x0300, parameters.data(), reply.data());

    const auto calls = complete.calls();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].device, device.get());
    EXPECT_EQ(calls[0].parameters, parameters.data());
    EXPECT_EQ(calls[0].reply, reply.data());
    EXPECT_EQ(calls[1].method, M::setGameMode);
    EXPECT_EQ(calls[1].reply, nullptr);
    EXPECT_EQ(calls[2].method, M::setDeviceSettings);
    EXPECT_EQ(calls[2].reply, nullptr);
}

TEST(QvCommandProcessorWithoutClasses, AnswersByTheTableOrNoPlatform)
{
    // Every number has a class now; take 0x3000's away for this test.
    QvPlatformRegistry::Override none(0x3000, nullptr);
    ASSERT_EQ(QvPlatformRegistry::platformClass(0x3000), nullptr);
    std::array<quint8, 256> buffer {};
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(nullptr, 0x3000, 0x00, 0x0082, buffer.data(), buffer.data()), 249);
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(nullptr, 0x3000, 0x00, 0x0081, buffer.data(), buffer.data()), 246);
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(nullptr, 0xC200, 0x03, 0x0300, buffer.data(), buffer.data()), 247);
}

struct TableSize
{
    quint16 platform;
    std::size_t commands;
    std::map<quint8, std::size_t> perClass;
};

TEST(QvCommandTable, EveryFamilyListsItsCommands)
{
    const TableSize sizes[] = {
        {0x2500, 147, {{0x00, 33}, {0x01, 2}, {0x02, 8}, {0x03, 28}, {0x04, 18}, {0x05, 10}, {0x06, 11},
                       {0x07, 11}, {0x08, 8}, {0x0B, 13}, {0x0F, 3}, {0xFF, 2}}},
        {0x3000, 30, {{0x00, 9}, {0x03, 9}, {0x04, 1}, {0x07, 7}, {0x0B, 4}}},
        {0x1000, 3, {}},
        {0x2000, 3, {}},
        {0xC000, 4, {{0x03, 4}}},
        {0xC100, 8, {{0x00, 4}, {0x03, 2}, {0x07, 2}}},
        {0xC200, 3, {{0x00, 3}}},
        {0xC300, 9, {{0x00, 5}, {0x03, 4}}},
        {0xC400, 2, {{0x00, 1}, {0x03, 1}}},
    };
    for (const TableSize &size : sizes) {
        const QvCommandTable &table = QvCommandTable::forPlatform(size.platform);
        EXPECT_EQ(table.entries.size(), size.commands) << std::hex << size.platform;
        for (const auto &[commandClass, count] : size.perClass) {
            const auto inClass = std::count_if(table.entries.begin(), table.entries.end(),
                                               [c = commandClass](const QvCommandEntry &e) { return e.commandClass == c; });
            EXPECT_EQ(std::size_t(inClass), count) << std::hex << size.platform << " class " << int(commandClass);
        }
        // No (class, code) pair is listed twice.
        std::set<std::pair<int, int>> seen;
        for (const QvCommandEntry &entry : table.entries)
            EXPECT_TRUE(seen.insert({table.byCodeOnly ? 0 : entry.commandClass, entry.command}).second)
                << methodName(entry.method);
    }
    for (const quint16 generic : {0x2500, 0x2560, 0x2561, 0x2562, 0x4000, 0x4001, 0x4050, 0x4051, 0x4052, 0x9999})
        EXPECT_EQ(&QvCommandTable::forPlatform(generic), &QvCommandTable::generic());
}

TEST(QvPlatformRegistry, ListsEveryPlatformOnce)
{
    std::set<quint16> numbers;
    for (const QvPlatformRegistry::Row &row : QvPlatformRegistry::rows())
        EXPECT_TRUE(numbers.insert(row.platform).second);
    EXPECT_EQ(numbers.size(), 17u);

    QvScriptedPlatform platform(QvScriptedPlatform::answer(0));
    const QvPlatform *registered = QvPlatformRegistry::platformClass(0x2561);
    {
        QvPlatformRegistry::Override outer(0x2561, &platform);
        {
            QvPlatformRegistry::Override hidden(0x2561, nullptr);
            EXPECT_EQ(QvPlatformRegistry::platformClass(0x2561), nullptr);
        }
        EXPECT_EQ(QvPlatformRegistry::platformClass(0x2561), &platform);
    }
    EXPECT_EQ(QvPlatformRegistry::platformClass(0x2561), registered);
}

} // namespace
