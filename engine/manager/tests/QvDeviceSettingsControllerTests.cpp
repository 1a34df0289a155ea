// The settings controller's key dispatch: filtering by the default
// profile, the groups and their argument arrays, routing to the first
// controller that answers, and the lighting bookkeeping.
#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvSettingArguments.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/manager-sim/QvFakeInputMonitor.h"
#include "testing/manager-sim/QvFakeProfileMacroFacade.h"
#include "platform/session/FakeSessionEvents.h"
#include "testing/manager-sim/QvRecordingCompositor.h"
#include "testing/manager-sim/QvHexCommandLog.h"

#include <gtest/gtest.h>

namespace QvDeviceSettingsControllerTests {
namespace {

constexpr quint16 kPid = 0x0A21;

QString describe(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("nil");
    if (QvSettingArguments::deviceFrom(value))
        return QStringLiteral("device");
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList items;
        for (const QVariant &item : value.toList())
            items.append(describe(item));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (value.typeId() == QMetaType::QVariantMap)
        return QStringLiteral("{") + value.toMap().keys().join(u',') + QLatin1Char('}');
    return value.toString();
}

// A controller that answers the given operations and writes each call down.
class SpyController final : public QvFeatureController
{
public:
    SpyController(const char *name, QStringList operations, QStringList *calls)
        : QvFeatureController(kPid, QStringLiteral("SpyReply"), 0, nullptr)
        , _name(QLatin1String(name))
        , _operations(std::move(operations))
        , _calls(calls)
    {
    }
    bool respondsToOperation(const QString &operation) const override { return _operations.contains(operation); }
    bool performOperation(const QString &operation, const QVariant &argument) override
    {
        if (!respondsToOperation(operation))
            return false;
        _calls->append(_name + QLatin1Char(' ') + operation + QLatin1Char(' ') + describe(argument));
        return true;
    }

private:
    QString _name;
    QStringList _operations;
    QStringList *_calls;
};

QVariantMap defaultSettings(const QVariantMap &profile, const QVariantMap &deviceSettings = {})
{
    return {{QStringLiteral("Profiles"), QVariantList {profile}}, {QStringLiteral("DeviceSettings"), deviceSettings}};
}

const QVariantMap kProfile {
    {QStringLiteral("GameMode"), false}, {QStringLiteral("KeyboardLayout"), 0}, {QStringLiteral("DPIX"), 800},
    {QStringLiteral("DPIY"), 900},       {QStringLiteral("Acceleration"), 0.5}, {QStringLiteral("AccelerationOn"), true},
    {QStringLiteral("Lighting"), QVariantList()}, {QStringLiteral("LEDEffectList"), QVariantMap()},
    {QStringLiteral("ProfileID"), QStringLiteral("p1")}, {QStringLiteral("PollingRate"), 1},
    {QStringLiteral("CalibrationHeight"), 1}, {QStringLiteral("CalibrationMargin"), 2},
    {QStringLiteral("Stages"), QVariantList()},
};

struct Fixture
{
    std::shared_ptr<QvHexCommandLog> log = std::make_shared<QvHexCommandLog>();
    QvRecordingDevice device;
    QvFakeProfileMacroFacade facade;
    QvRecordingCompositor compositor;
    QStringList calls;
    QvDeviceSettingsController controller;

    explicit Fixture(const QVariantMap &defaults = defaultSettings(kProfile), quint16 platform = 0x2500)
        : controller(kPid, &facade, defaults, log)
    {
        device._productID = kPid;
        device._attached = true;
        device._commandDirections = {{QStringLiteral("Platform Used"), platform},
                                     {QStringLiteral("Command Direction"), QVariantMap {{QStringLiteral("GameMode"), 0}}}};
        controller.setController(QvDeviceSettingsController::Button,
                                 std::make_unique<SpyController>(
                                     "button",
                                     QStringList {QStringLiteral("DPIX:"), QStringLiteral("DPIY:"),
                                                  QStringLiteral("PollingRate:"), QStringLiteral("CalibrationHeight:"),
                                                  QStringLiteral("Stages:"), QStringLiteral("StageValue:"),
                                                  QStringLiteral("setMasterAccel:toDevice:"),
                                                  QStringLiteral("AccelerationOn:")},
                                     &calls));
        controller.setController(QvDeviceSettingsController::LED,
                                 std::make_unique<SpyController>(
                                     "led",
                                     QStringList {QStringLiteral("GameModeLED:"), QStringLiteral("Lighting:"),
                                                  QStringLiteral("processLEDEffectList:")},
                                     &calls));
        controller.setPrismelEffectsManager(&compositor);
    }

    int apply(const QVariantMap &settings) { return controller.setDeviceSettings(settings, 1, &device); }
};

TEST(QvDeviceSettingsControllerTests, KeysAreFilteredGroupedAndRouted)
{
    struct Row
    {
        const char *name;
        QVariantMap settings;
        int result;
        QStringList calls;
        QStringList commands;
    };
    const QList<Row> rows {
        {"empty settings", {}, -1, {}, {}},
        {"only keys the default profile lacks", {{QStringLiteral("Unknown"), 1}, {QStringLiteral("Other"), 2}}, -1, {}, {}},
        {"game mode reaches the key and the lighting controller",
         {{QStringLiteral("GameMode"), 1}, {QStringLiteral("Unknown"), 1}},
         0,
         {"led GameModeLED: [1, device, 0, {Command Direction,Platform Used}, 1]"},
         {"2500 00 0008 0a CommandReplyDeviceKey 01000000"}},
        {"a key that no controller answers still counts", {{QStringLiteral("ProfileID"), QStringLiteral("x")}}, 0, {}, {}},
        {"the DPI pair is one call", {{QStringLiteral("DPIX"), 1600}, {QStringLiteral("DPIY"), 1200}}, 0,
         {"button DPIX: [1600, 1200, 0, device, {Command Direction,Platform Used}, 1]"}, {}},
        {"a lone DPI value is skipped", {{QStringLiteral("DPIY"), 1200}, {QStringLiteral("PollingRate"), 2}}, 0,
         {"button PollingRate: [2, device, 0, {Command Direction,Platform Used}, 1]"}, {}},
        {"not wired and no device update: no argument",
         {{QStringLiteral("DPIX"), 1600}, {QStringLiteral("DPIY"), 1200}, {QStringLiteral("IsDeviceWired"), false},
          {QStringLiteral("NeedToUpdateDevice"), false}},
         0, {"button DPIX: nil"}, {}},
        {"acceleration twice with the same value",
         {{QStringLiteral("Acceleration"), 0.25}, {QStringLiteral("AccelerationOn"), true}}, 0,
         {"button setMasterAccel:toDevice: [0.25, device]", "button setMasterAccel:toDevice: [0.25, device]"}, {}},
        {"acceleration switch alone is the switch", {{QStringLiteral("AccelerationOn"), true}}, 0,
         {"button AccelerationOn: [true, device, 0, {Command Direction,Platform Used}, 1]"}, {}},
        {"calibration without all three values is skipped",
         {{QStringLiteral("CalibrationHeight"), 3}, {QStringLiteral("CalibrationMargin"), 4}}, 0, {}, {}},
        {"stages without a stage value are skipped", {{QStringLiteral("Stages"), QVariantList {1, 2}}}, 0, {}, {}},
    };
    for (const Row &row : rows) {
        Fixture fixture;
        EXPECT_EQ(fixture.apply(row.settings), row.result) << row.name;
        EXPECT_EQ(fixture.calls, row.calls) << row.name;
        EXPECT_EQ(fixture.log->commands(), row.commands) << row.name;
    }
}

TEST(QvDeviceSettingsControllerTests, DeviceStateAndPlatformDecideWhetherAnythingIsApplied)
{
    const QVariantMap gameMode {{QStringLiteral("GameMode"), 1}};
    struct Row
    {
        const char *name;
        bool attached;
        quint16 platform;
        QStringList commands; // platform 0x1000 builds its own game-mode command
    };
    for (const Row &row : {Row {"no link", false, 0x2500, {}}, Row {"platform 0x2000", true, 0x2000, {}},
                           Row {"platform 0x1000", true, 0x1000, {"1000 00 0008 0a CommandReplyDummy 01"}}}) {
        Fixture fixture(defaultSettings(kProfile), row.platform);
        fixture.device._attached = row.attached;
        EXPECT_EQ(fixture.apply(gameMode), 0) << row.name;
        EXPECT_TRUE(fixture.calls.isEmpty()) << row.name;
        EXPECT_EQ(fixture.log->commands(), row.commands) << row.name;
    }
}

TEST(QvDeviceSettingsControllerTests, DPIBelowTheMinimumTakesTheDefault)
{
    Fixture fixture;
    fixture.controller.setMinDPIValue(100);
    EXPECT_EQ(fixture.apply({{QStringLiteral("DPIX"), 50}, {QStringLiteral("DPIY"), 400}}), 0);
    EXPECT_EQ(fixture.calls,
              QStringList {"button DPIX: [800, 400, 0, device, {Command Direction,Platform Used}, 1]"});
}

TEST(QvDeviceSettingsControllerTests, BasicLightingIsMergedByLEDAndSoftwareEffectsStartTheCompositor)
{
    Fixture fixture;
    const QVariantMap red {{QStringLiteral("LEDID"), 5}, {QStringLiteral("Effect"), 0}, {QStringLiteral("Red"), 255}};
    const QVariantMap logo {{QStringLiteral("LEDID"), 4}, {QStringLiteral("Effect"), 2}};
    EXPECT_EQ(fixture.apply({{QStringLiteral("Lighting"), QVariantList {red, logo}}}), 0);
    const QVariantMap blue {{QStringLiteral("LEDID"), 5}, {QStringLiteral("Blue"), 9}};
    // Starlight without a basic starlight effect is basic lighting too.
    const QVariantMap starlight {{QStringLiteral("LEDID"), 7}, {QStringLiteral("Effect"), 13}};
    EXPECT_EQ(fixture.apply({{QStringLiteral("Lighting"), QVariantList {blue, starlight}}}), 0);

    const QVariantList merged = fixture.controller.lastBasicRGBSetting().value(QStringLiteral("Lighting")).toList();
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged.at(0).toMap(), (QVariantMap {{QStringLiteral("LEDID"), 5}, {QStringLiteral("Effect"), 0},
                                                  {QStringLiteral("Red"), 255}, {QStringLiteral("Blue"), 9}}));
    EXPECT_EQ(merged.at(2).toMap(), starlight);
    EXPECT_EQ(fixture.controller.lastBasicLightingsInfoForAltLogoDevice(), (QVariantList {red, logo}));
    EXPECT_FALSE(fixture.compositor.calls().contains(QStringLiteral("startEffects")));
    EXPECT_EQ(fixture.calls.size(), 2);
    EXPECT_TRUE(fixture.calls.at(0).startsWith(QStringLiteral("led Lighting: [[{")));

    // Ripple is software-driven: the compositor runs, and the list is not basic.
    fixture.apply({{QStringLiteral("Lighting"), QVariantList {QVariantMap {{QStringLiteral("LEDID"), 5},
                                                                           {QStringLiteral("Effect"), 11}}}}});
    EXPECT_TRUE(fixture.compositor.effectRunning());
    EXPECT_EQ(fixture.controller.lastBasicLightingsInfoForAltLogoDevice(), (QVariantList {red, logo}));
    // Basic lighting again stops it.
    fixture.apply({{QStringLiteral("Lighting"), QVariantList {red}}});
    EXPECT_FALSE(fixture.compositor.effectRunning());

    // While the on-the-fly feedback runs, lighting is not applied.
    fixture.calls.clear();
    fixture.controller.setSpecialOTFEffectRunning(true);
    fixture.apply({{QStringLiteral("Lighting"), QVariantList {blue}}});
    EXPECT_EQ(fixture.calls, QStringList {"led Lighting: nil"});
}

TEST(QvDeviceSettingsControllerTests, TheFirstEffectDescriptionIsTheLowestLED)
{
    struct Row
    {
        const char *name;
        QVariantMap list;
        QVariantMap expected;
    };
    const QVariantMap a {{QStringLiteral("Effect"), 1}};
    const QVariantMap b {{QStringLiteral("Effect"), 2}};
    const QList<Row> rows {
        {"numeric order, not text order", {{QStringLiteral("10"), a}, {QStringLiteral("2"), b}}, b},
        {"numeric keys before others", {{QStringLiteral("A"), a}, {QStringLiteral("7"), b}}, b},
        {"no numeric key: the first key", {{QStringLiteral("B"), b}, {QStringLiteral("A"), a}}, a},
        {"empty", {}, {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(QvDeviceSettingsController::firstValueOfEffectList(row.list), row.expected) << row.name;
}

TEST(QvDeviceSettingsControllerTests, EffectListsGoAsOneLightingArrayAndFeedTheAutoSyncMap)
{
    const QVariantMap deviceSettings {{QStringLiteral("LedEffectAutoSyncSupport"), true}};
    Fixture fixture(defaultSettings(kProfile, deviceSettings));
    ASSERT_TRUE(fixture.controller.autoSyncEnabled());
    const QVariantMap breathing {{QStringLiteral("LEDID"), 5}, {QStringLiteral("Effect"), 2}};
    const QVariantMap cycling {{QStringLiteral("LEDID"), 4}, {QStringLiteral("Effect"), 4}};
    const QVariantMap list {{QStringLiteral("5"), QVariantMap {{QStringLiteral("Effect"), 2}}}};
    EXPECT_EQ(fixture.apply({{QStringLiteral("Lighting"), QVariantList {breathing, cycling, breathing}},
                             {QStringLiteral("LEDEffectList"), list}}),
              0);
    EXPECT_EQ(fixture.calls,
              QStringList {"led processLEDEffectList: [{LEDEffectList,Lighting}, device, 0, "
                           "{Command Direction,Platform Used}, 1]"});
    EXPECT_EQ(QvDeviceSettingsController::autoSyncEffectsOfProduct(kPid), (QVariantList {2, 4}));
    EXPECT_EQ(fixture.controller.autoSyncData().value(QStringLiteral("2")).toList().size(), 2);
    EXPECT_EQ(fixture.controller.lastBasicRGBSetting().value(QStringLiteral("LEDEffectList")).toMap(), list);

    // An application without auto-sync lighting takes the product out.
    fixture.apply({{QStringLiteral("DPIX"), 1600}, {QStringLiteral("DPIY"), 1200}});
    EXPECT_FALSE(QvDeviceSettingsController::autoSyncEffectsOfProduct(kPid).has_value());
}

TEST(QvDeviceSettingsControllerTests, AdvancedLayersFollowTheStoredOrderAndDropUnknownIds)
{
    Fixture fixture;
    const QVariantMap top {{QStringLiteral("uuid"), QStringLiteral("top")}, {QStringLiteral("effect"), QStringLiteral("FIRE")}};
    const QVariantMap bottom {{QStringLiteral("uuid"), QStringLiteral("bottom")}};
    fixture.facade.setLayers(QStringLiteral("p1"), {bottom, top, QVariantMap {{QStringLiteral("effect"), 1}}});
    const QVariantMap list {
        {QStringLiteral("5"),
         QVariantMap {{QStringLiteral("AdvanceRGB"),
                       QVariantMap {{QStringLiteral("AdvanceRGBLayers"),
                                     QVariantList {QStringLiteral("top"), QStringLiteral("gone"), QStringLiteral("bottom")}}}}}}};
    fixture.apply({{QStringLiteral("Lighting"), QVariantList {QVariantMap {{QStringLiteral("LEDID"), 5},
                                                                           {QStringLiteral("Effect"), 12}}}},
                   {QStringLiteral("LEDEffectList"), list},
                   {QStringLiteral("ProfileID"), QStringLiteral("p1")}});
    EXPECT_EQ(fixture.facade.deletedLayers(), QStringList {QStringLiteral("p1/gone")});
    EXPECT_EQ(fixture.compositor._layerSettings, (QVariantList {top, bottom}));
    EXPECT_EQ(fixture.compositor.calls(),
              (QStringList {QStringLiteral("setMultipleLayerSettings"), QStringLiteral("setLayers:top,gone,bottom"),
                            QStringLiteral("startEffects")}));
}

TEST(QvDeviceSettingsControllerTests, PresetNamesGoToTheDeviceOnPlatform4000Headsets)
{
    for (const quint16 platform : {quint16(0x4000), quint16(0xC000)}) {
        Fixture fixture(defaultSettings({{QStringLiteral("EQSelectedPresetName"), QStringLiteral("Flat")},
                                         {QStringLiteral("BassLevel"), 1}}),
                        platform);
        for (const auto slot : {QvDeviceSettingsController::AudioSystemSettings, QvDeviceSettingsController::DeviceAudio}) {
            fixture.controller.setController(
                slot, std::make_unique<SpyController>(slot == QvDeviceSettingsController::DeviceAudio ? "device" : "system",
                                                      QStringList {QStringLiteral("EQSelectedPresetName:"),
                                                                   QStringLiteral("BassLevel:")},
                                                      &fixture.calls));
        }
        fixture.apply({{QStringLiteral("EQSelectedPresetName"), QStringLiteral("Rock")}, {QStringLiteral("BassLevel"), 3}});
        const QString presetTaker = platform == 0x4000 ? QStringLiteral("device") : QStringLiteral("system");
        EXPECT_EQ(fixture.calls,
                  (QStringList {QStringLiteral("system BassLevel: [3, device, 0, {Command Direction,Platform Used}, 1]"),
                                presetTaker + QStringLiteral(" EQSelectedPresetName: [Rock, device, 0, {Command Direction,Platform Used}, 1]")}))
            << platform;
    }
}

} // namespace
} // namespace QvDeviceSettingsControllerTests
