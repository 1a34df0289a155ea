// The settings controller's sensitivity-only application, read dispatch,
// on-board requests, lighting helpers and basic effect layers; and the DPI
// and polling rate bytes through the manager over a simulated device.
#include "engine/devices/QvDevice.h"
#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvSettingArguments.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/manager-sim/QvFakeProfileMacroFacade.h"
#include "testing/manager-sim/QvHexCommandLog.h"
#include "testing/manager-sim/QvManagerSim.h"
#include "testing/manager-sim/QvRecordingCompositor.h"

#include <gtest/gtest.h>

namespace QvDeviceSettingsOnDeviceTests {
namespace {

constexpr quint16 kPid = 0x0A32;

// Answers the given operations and writes each call down.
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
        QStringList items;
        for (const QVariant &item : argument.toList())
            items.append(QvSettingArguments::deviceFrom(item) ? QStringLiteral("device")
                         : item.typeId() == QMetaType::QVariantMap ? QStringLiteral("{}")
                                                                   : item.toString());
        _calls->append(_name + QLatin1Char(' ') + operation + QLatin1Char(' ') + items.join(u','));
        return true;
    }

private:
    QString _name;
    QStringList _operations;
    QStringList *_calls;
};

const QVariantMap kProfile {{"DPIX", 800}, {"DPIY", 900}, {"Lighting", QVariantList()}, {"PollingRate", 1},
                            {"Acceleration", 3}, {"AccelerationOn", true}};

struct Fixture
{
    std::shared_ptr<QvHexCommandLog> log = std::make_shared<QvHexCommandLog>();
    QvRecordingDevice device;
    QvFakeProfileMacroFacade facade;
    QvRecordingCompositor compositor;
    QStringList calls;
    QvDeviceSettingsController controller;

    explicit Fixture(quint16 platform = 0x2561)
        : controller(kPid, &facade, {{"Profiles", QVariantList {kProfile}}}, log)
    {
        device._productID = kPid;
        device._attached = true;
        device._commandDirections = {{"Platform Used", platform},
                                     {"Command Direction", QVariantMap {{"DPIX", 0}, {"DPIY", 0}, {"PollingRate", 0}}}};
        controller.setPrismelEffectsManager(&compositor);
    }
    void spyOn(QvDeviceSettingsController::Slot slot, const char *name, QStringList operations)
    {
        controller.setController(slot, std::make_unique<SpyController>(name, std::move(operations), &calls));
    }
};

QVariantMap color(double red, double green, double blue)
{
    return {{"Red", red}, {"Green", green}, {"Blue", blue}};
}

TEST(QvDeviceSettingsOnDeviceTests, SensitivityOnlyApplication)
{
    struct Row
    {
        const char *name;
        QVariantMap settings;
        int result;
        QStringList commands;
    };
    const QList<Row> rows {
        {"DPI below the minimum takes the default's", {{"DPIX", 50}, {"DPIY", 400}}, 0,
         {"2561 04 0405 0a CommandReplyDeviceButton 0100200390010000"}},
        {"lighting alone is handed on and sends nothing", {{"Lighting", QVariantList {QVariantMap {{"Effect", 0}}}}}, 0,
         {}},
        {"polling rate", {{"PollingRate", 250}}, 0, {"2561 00 0005 0a CommandReplyDeviceButton 08"}},
        {"keys the default profile lacks", {{"Unknown", 1}}, -1, {}},
    };
    for (const Row &row : rows) {
        Fixture f;
        f.controller.setMinDPIValue(100);
        EXPECT_EQ(f.controller.setDeviceDPISettings(row.settings, 1, &f.device), row.result) << row.name;
        EXPECT_EQ(f.log->commands(), row.commands) << row.name;
    }
    Fixture detached;
    detached.device._attached = false;
    EXPECT_EQ(detached.controller.setDeviceDPISettings({{"DPIX", 800}, {"DPIY", 800}}, 1, &detached.device), 0);
    EXPECT_TRUE(detached.log->commands().isEmpty());
}

TEST(QvDeviceSettingsOnDeviceTests, AccelerationSwitchWithoutValueIsTheSwitch)
{
    struct Row
    {
        const char *name;
        QVariantMap settings;
        QStringList calls;
    };
    const QList<Row> rows {
        {"value and switch use the value", {{"Acceleration", 3}, {"AccelerationOn", false}},
         {"button setMasterAccel:toDevice: 3,device", "button setMasterAccel:toDevice: 3,device"}},
        {"switch off alone", {{"AccelerationOn", false}}, {"button AccelerationOn: false,device,0,{},1"}},
    };
    for (const Row &row : rows) {
        Fixture f;
        f.spyOn(QvDeviceSettingsController::Button, "button",
                {QStringLiteral("setMasterAccel:toDevice:"), QStringLiteral("AccelerationOn:")});
        EXPECT_EQ(f.controller.setDeviceDPISettings(row.settings, 1, &f.device), 0) << row.name;
        EXPECT_EQ(f.calls, row.calls) << row.name;
    }
}

TEST(QvDeviceSettingsOnDeviceTests, ReadDispatchAndLightingHelpers)
{
    Fixture f(0x4051);
    f.spyOn(QvDeviceSettingsController::LED, "led",
            {QStringLiteral("Lighting:"), QStringLiteral("setPrismelClassBrightness:withLEDID:toDevice:"),
             QStringLiteral("setLED:brightness:toDevice:usingPlatform:"),
             QStringLiteral("setLED:status:toDevice:usingPlatform:")});
    EXPECT_EQ(f.controller.getDeviceSettings({}, 1, &f.device), -1);
    EXPECT_EQ(f.controller.getDeviceSettings({{"PollingRate", 0}, {"Lighting", 0}, {"Nobody", 0}}, 2, &f.device), 0);
    EXPECT_EQ(f.log->commands(), QStringList {"4051 00 0085 0a CommandReplyDeviceButton"});
    EXPECT_EQ(f.calls, QStringList {"led Lighting: 0,device,1,{},2"});

    const QVariantMap lighting {{"Lighting", QVariantList {QVariantMap {{"LEDID", 5}, {"Brightness", 60}},
                                                           QVariantMap {{"LEDID", 18}, {"Enabled", true}}}}};
    f.calls.clear();
    EXPECT_EQ(f.controller.setDeviceBrightnessSettings(lighting, 0, &f.device), 0);
    EXPECT_EQ(f.controller.setGameLogoStatus(lighting, 0, &f.device), 0);
    f.device._commandDirections.remove("Platform Used");
    EXPECT_EQ(f.controller.setDeviceBrightnessSettings(lighting, 0, &f.device), 0);
    EXPECT_EQ(f.calls, (QStringList {"led setPrismelClassBrightness:withLEDID:toDevice: 60,5,device",
                                     "led setLED:status:toDevice:usingPlatform: 18,1,device,16465",
                                     "led setLED:brightness:toDevice:usingPlatform: 5,60,device,9472"}));
}

TEST(QvDeviceSettingsOnDeviceTests, OnBoardRequests)
{
    Fixture f(0x3000);
    const QVariant device = QvSettingArguments::deviceValue(&f.device);
    EXPECT_EQ(f.controller.setDeleteProfileToDevice(&f.device, 4), 0);
    EXPECT_EQ(f.controller.setAddNewProfileToDevice(&f.device, 4), 0);
    EXPECT_EQ(f.controller.getProfileNameBasedOnProfileID({1, 2}, kPid, &f.device), 0);
    EXPECT_EQ(f.controller.getDeviceMacroDetails({device, 8, 3}), -1);
    EXPECT_EQ(f.controller.getDeviceMacroDetails({device, 5, 3}), -1);
    EXPECT_EQ(f.controller.setDeviceMacroDetails({device, 2, 0x0203}), -1);
    EXPECT_EQ(f.controller.setDeviceMacroDetails({device, 5, 3}), -1);
    const QStringList commands = f.log->commands();
    ASSERT_EQ(commands.size(), 6);
    EXPECT_EQ(commands.at(0), "2560 05 0503 0a CommandReplyDeviceProfiles 04");
    EXPECT_EQ(commands.at(1), "3000 05 0502 0a CommandReplyDeviceProfiles 04");
    EXPECT_TRUE(commands.at(2).startsWith("3000 05 0585 0a CommandReplyDeviceProfiles 01"));
    EXPECT_TRUE(commands.at(3).startsWith("3000 05 0585 0a CommandReplyDeviceProfiles 02"));
    EXPECT_EQ(commands.at(4), "2560 06 0680 0a CommandReplyDeviceMacro");
    EXPECT_EQ(commands.at(5), "2560 06 0603 0a CommandReplyDeviceMacro 0302");
}

TEST(QvDeviceSettingsOnDeviceTests, BasicLayers)
{
    const QVariantMap keys = QvDeviceSettingsController::basicLayerKeys(6, 22);
    EXPECT_EQ(keys.size(), 132);
    EXPECT_TRUE(keys.contains("0"));
    EXPECT_TRUE(keys.contains("521"));
    EXPECT_FALSE(keys.contains("22"));
    EXPECT_EQ(keys.value("521"), QVariant(QVariantMap {{"row", 5}, {"column", 21}, {"groupid", 0}}));
    EXPECT_TRUE(QvDeviceSettingsController::basicLayerKeys(0, 0).isEmpty());

    Fixture f;
    const QVariantMap ripple {{"Colors", QVariantList {color(1, 0.5, 0)}}};
    f.controller.setPrismelEffectRippleBasic(ripple);
    EXPECT_EQ(f.compositor.calls(), (QStringList {"setLayerSettings:ripplebasicabcde", "setLayers:ripplebasicabcde"}));
    const QVariantMap layer = f.compositor._layersByUUID.value("ripplebasicabcde").toMap();
    EXPECT_EQ(layer.value("effect"), "RIPPLE");
    EXPECT_EQ(layer.value("enabled"), true);
    EXPECT_EQ(layer.value("layerKeys").toMap().size(), 132);
    EXPECT_EQ(layer.value("groups").toMap().value("0"),
              QVariant(QVariantMap {{"colors", QVariantList {QVariantMap {{"red", 255}, {"green", 128}, {"blue", 0}}}},
                                    {"width", 2},
                                    {"speed", 25},
                                    {"trigger", "ONKEYPRESS"},
                                    {"endOption", "AFTER"},
                                    {"endAfterRepeats", 1}}));

    // Fire without colours: the default layer with the template's colours.
    const QVariantList templateColors {QVariantMap {{"red", 1}, {"green", 2}, {"blue", 3}}};
    const QVariantMap fireGroup {{"colors", templateColors}, {"speed", 9}};
    f.controller.setBasicFireEffect(QVariantMap {{"uuid", "t"}, {"groups", QVariantMap {{"0", fireGroup}}}});
    f.compositor.clear();
    f.controller.setPrismelEffectFireBasic(QVariantMap {{"Colors", QVariantList {}}});
    EXPECT_EQ(f.compositor._layersByUUID.value("firebasicabcde").toMap().value("groups").toMap().value("0"),
              QVariant(QVariantMap {{"colors", templateColors}}));
    // With colours the template is adapted, keeping its own uuid and values.
    f.controller.setPrismelEffectFireBasic(QVariantMap {{"Colors", QVariantList {color(0, 0, 1), color(0.1, 0, 0)}}});
    EXPECT_EQ(f.compositor._layersByUUID.value("t").toMap().value("groups").toMap().value("0"),
              QVariant(QVariantMap {{"colors", QVariantList {QVariantMap {{"red", 0}, {"green", 0}, {"blue", 255}},
                                                             QVariantMap {{"red", 26}, {"green", 0}, {"blue", 0}}}},
                                    {"speed", 9}}));

    // Starlight hands over the layer list first; the later timing key wins.
    f.compositor.clear();
    f.controller.setPrismelEffectStarlightBasic(
        QVariantMap {{"Colors", QVariantList {color(0, 1, 0)}}, {"Duration", 3}, {"duration", 5}, {"random", true}});
    EXPECT_EQ(f.compositor.calls(),
              (QStringList {"setLayers:starlightbasicabcde", "setLayerSettings:starlightbasicabcde"}));
    EXPECT_EQ(f.compositor._layersByUUID.value("starlightbasicabcde").toMap().value("groups").toMap().value("0"),
              QVariant(QVariantMap {{"colors", QVariantList {QVariantMap {{"red", 0}, {"green", 255}, {"blue", 0}}}},
                                    {"duration", 5},
                                    {"random", true}}));
}

TEST(QvDeviceSettingsOnDeviceTests, DPIAndPollingRateBytesThroughTheManager)
{
    struct Row
    {
        const char *name;
        quint16 platform;
        QVariantMap settings;
        QStringList commands;
    };
    const QList<Row> rows {
        {"DPI on 0x2500", 0x2500, {{"DPIX", 800}, {"DPIY", 800}}, {"2500 04 0401 0a CommandReplyDeviceButton 1c1c00"}},
        {"DPI on 0x2561", 0x2561, {{"DPIX", 800}, {"DPIY", 800}},
         {"2561 04 0405 0a CommandReplyDeviceButton 0100200320030000"}},
        {"polling rate 125", 0x2500, {{"PollingRate", 125}}, {"2500 00 0005 0a CommandReplyDeviceButton 08"}},
        {"polling rate 250", 0x2500, {{"PollingRate", 250}}, {"2500 00 0005 0a CommandReplyDeviceButton 08"}},
    };
    for (const Row &row : rows) {
        QVariantMap settings = QvManagerSim::withCommandDirection(
            QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard")),
            {{"DPIX", 0}, {"DPIY", 0}, {"PollingRate", 0}});
        QVariantMap configuration = settings.value("Device Configuration").toMap();
        configuration.insert("Platform Used", row.platform);
        settings.insert("Device Configuration", configuration);
        QVariantMap defaults = settings.value("Default Settings").toMap();
        QVariantList profiles = defaults.value("Profiles").toList();
        QVariantMap first = profiles.value(0).toMap();
        first.insert(kProfile);
        profiles[0] = first;
        defaults.insert("Profiles", profiles);
        settings.insert("Default Settings", defaults);

        QvManagerSim sim(settings);
        ASSERT_TRUE(sim.start()) << row.name;
        sim.attach();
        sim.drain();
        sim.commands().clear();
        EXPECT_EQ(sim.manager()->deviceSettingsController()->setDeviceSettings(row.settings, 1, sim.device()), 0)
            << row.name;
        sim.drain();
        EXPECT_EQ(sim.commands().commands(), row.commands) << row.name;
    }
}

TEST(QvDeviceSettingsOnDeviceTests, CustomKeyColoursOnlyOnTheMatrixPlatforms)
{
    const QVariantMap keys {{"a", QVariantMap {{"row", 1}, {"column", 2}, {"Red", 1.0}, {"Green", 0.0}, {"Blue", 0.0}}}};
    for (const auto &[platform, sends] : {std::pair {0x2561, true}, std::pair {0x2562, true}, std::pair {0x2500, false}}) {
        Fixture f {quint16(platform)};
        f.controller.setCustomRGBKeys(QVariant(), &f.device);
        EXPECT_TRUE(f.log->commands().isEmpty()) << platform;
        f.controller.setCustomRGBKeys(keys, &f.device);
        EXPECT_EQ(!f.log->commands().isEmpty(), sends) << platform;
    }
    Fixture detached;
    detached.device._attached = false;
    detached.controller.setCustomRGBKeys(keys, &detached.device);
    EXPECT_TRUE(detached.log->commands().isEmpty());
}

} // namespace
} // namespace QvDeviceSettingsOnDeviceTests
