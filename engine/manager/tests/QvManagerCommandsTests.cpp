// The manager's small operations over simulated devices: headset audio
// events, modifier colours, the reset of on-board defaults, maximum
// sensitivity, game mode while a keyboard records and the lighting layers
// of a profile.
#include "engine/devices/QvDevice.h"
#include "engine/devices/QvOTFPluginBundle.h"
#include "engine/manager/QvAudioSystemSettings.h"
#include "engine/manager/tests/QvReplyNotificationLog.h"
#include "testing/manager-sim/QvManagerSim.h"
#include "testing/simdevices/QvSimulatedDevice2000.h"
#include "testing/simdevices/QvSimulatedDevice2560.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace QvManagerCommandsTests {
namespace {

using M = QVariantMap;
using L = QVariantList;

QVariantMap keyboardSettings()
{
    return QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard"));
}

// The settings with the first default profile and the device settings
// changed, and the platform set.
QVariantMap changedSettings(QVariantMap settings, const M &profileExtras, const M &deviceExtras,
                            std::optional<int> platform = std::nullopt)
{
    QVariantMap defaults = settings.value("Default Settings").toMap();
    QVariantList profiles = defaults.value("Profiles").toList();
    QVariantMap first = profiles.value(0).toMap();
    first.insert(profileExtras);
    profiles[0] = first;
    defaults.insert("Profiles", profiles);
    QVariantMap device = defaults.value("DeviceSettings").toMap();
    device.insert(deviceExtras);
    defaults.insert("DeviceSettings", device);
    settings.insert("Default Settings", defaults);
    if (platform) {
        QVariantMap configuration = settings.value("Device Configuration").toMap();
        configuration.insert("Platform Used", *platform);
        settings.insert("Device Configuration", configuration);
    }
    return settings;
}

QStringList pluginCalls(const QvDevice *device)
{
    const auto *object = device ? dynamic_cast<const QObject *>(device->otfPlugin()) : nullptr;
    return object ? object->property("calls").toStringList() : QStringList();
}

TEST(QvManagerCommandsTests, AudioEventsOfTheProductReachTheDevice)
{
    QvManagerSim sim(keyboardSettings());
    // The product's on-the-fly plug-in takes the microphone calls.
    const QString bundle = QvOTFPluginBundle::bundlePath(QStringLiteral("SimKeyboard"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(bundle).path()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_TEST_OTF_PLUGIN), bundle));
    ASSERT_EQ(::chmod(QFile::encodeName(bundle).constData(), 0755), 0);
    ASSERT_TRUE(sim.start());
    ASSERT_NE(sim.device()->otfPlugin(), nullptr);
    const int pid = sim.manager()->productID();
    QvReplyNotificationLog log(QStringLiteral("commandReplyNotification%1").arg(pid));
    if (!log.ready())
        GTEST_SKIP() << "no session bus";

    struct Row
    {
        const char *name;
        M info;
        QStringList calls;
        QList<QVariantMap> posts;
    };
    const QList<Row> rows {
        {"another product", {{"PID", pid + 1}, {"MuteMic", true}}, {}, {}},
        {"volume without mute", {{"PID", pid}, {"MuteMic", false}, {"InputVolume", 40}}, {"setMicVolume(40)"}, {}},
        {"mute wins", {{"PID", pid}, {"MuteMic", true}, {"InputVolume", 40}}, {"setMicMute(1)"}, {}},
        {"link status", {{"PID", pid}, {"AudioLinkStatusKey", 2}}, {},
         {M {{"AudioLinkStatusKey", 2}, {"MessageID", 3}}}},
    };
    for (const Row &row : rows) {
        const QStringList before = pluginCalls(sim.device());
        const std::optional<QList<QVariantMap>> posts = log.during([&] {
            qv::NotificationCenter::defaultCenter().post(QLatin1String(QvAudioSystemSettings::kAudioNotificationKey),
                                                         QVariant(), row.info);
        });
        ASSERT_TRUE(posts.has_value()) << row.name;
        EXPECT_EQ(*posts, row.posts) << row.name;
        EXPECT_EQ(pluginCalls(sim.device()).mid(before.size()), row.calls) << row.name;
    }
}

TEST(QvManagerCommandsTests, ModifierGroupsPickTheColour)
{
    struct Row
    {
        QList<quint8> modifiers;
        std::optional<std::array<quint8, 3>> colour;
    };
    using C = std::array<quint8, 3>;
    const QList<Row> rows {
        {{1, 16}, C {255, 193, 72}},
        {{2, 32}, C {146, 181, 97}},
        {{3, 18, 33, 48}, C {60, 143, 157}},
        {{4, 64}, C {223, 108, 17}},
        {{5, 20, 65, 80}, C {177, 68, 35}},
        {{6, 36, 66, 96}, C {194, 38, 182}},
        {{7, 22, 37, 52, 67, 82, 97, 112}, C {63, 48, 103}},
        // Both bits of a group, a bit of no group, nothing held.
        {{17, 34, 68, 119, 8, 128, 9, 0}, std::nullopt},
    };
    for (const Row &row : rows) {
        for (const quint8 modifiers : row.modifiers)
            EXPECT_EQ(QvProductDeviceManager::modifierColour(modifiers), row.colour) << int(modifiers);
    }
}

TEST(QvManagerCommandsTests, ModifierColourIsAppliedToTheActiveLighting)
{
    QvManagerSim sim(keyboardSettings());
    ASSERT_TRUE(sim.start());
    sim.attach();
    sim.drain();
    const M led {{"LEDID", 5}, {"Effect", 2}, {"Enabled", true}, {"Red", 0.0}, {"Green", 0.0}, {"Blue", 1.0}};
    sim.facade()->setActiveProfile({{"ProfileID", "p1"}, {"Lighting", L {led}}});
    struct Row
    {
        quint8 modifiers;
        const char *colour; // the colour bytes the LED gets
    };
    // 17 and 8 leave the colour as it is but still apply it.
    const Row rows[] = {{1, "ffc148"}, {112, "3f3067"}, {17, "0000ff"}, {8, "0000ff"}};
    for (const Row &row : rows) {
        sim.commands().clear();
        sim.manager()->processModifer(row.modifiers);
        sim.drain();
        const QStringList commands = sim.commands().commands();
        const bool coloured = std::any_of(commands.cbegin(), commands.cend(), [&row](const QString &command) {
            return command.contains(QLatin1String(" 0301 ")) && command.endsWith(QLatin1String(row.colour));
        });
        EXPECT_TRUE(coloured) << int(row.modifiers) << " " << commands.join(u'|').toStdString();
    }
    // Nothing to colour without an active profile.
    sim.facade()->setActiveProfile({});
    sim.commands().clear();
    sim.manager()->processModifer(1);
    sim.drain();
    EXPECT_TRUE(sim.commands().commands().isEmpty());
}

TEST(QvManagerCommandsTests, ResetToDefaultsByPlatform)
{
    QByteArray block(72, '\0');
    const QByteArray head = QByteArray::fromHex("0100030" "52c2c44445c5c7474dcdc");
    block.replace(0, head.size(), head);
    const QByteArray buttons = QByteArray::fromHex("0101ffff0202ffff0303ffff0404ffff0505ffff06318800073187000808ffff"
                                                   "0909ffff1000ffff1100ffff");
    block.replace(20, buttons.size(), buttons);
    {
        // 0x2000: one profile block, only while attached.
        auto device = std::make_shared<QvSimulatedDevice2000>();
        QvManagerSim sim(changedSettings(keyboardSettings(), {}, {}, 0x2000), true, device);
        ASSERT_TRUE(sim.start());
        sim.manager()->resetDeviceToDefault();
        EXPECT_TRUE(device->requests().isEmpty()) << "sent while detached";
        sim.attach();
        sim.drain();
        const qsizetype before = device->requests().size();
        sim.manager()->resetDeviceToDefault();
        const QList<QByteArray> requests = device->requests().mid(before);
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(quint8(requests.at(0).at(3)), 6);
        EXPECT_EQ(requests.at(0).mid(8, 72).toHex(), block.toHex());
    }
    {
        // 0x2560: the two side buttons.
        auto device = std::make_shared<QvSimulatedDevice2560>();
        QvManagerSim sim(changedSettings(keyboardSettings(), {}, {}, 0x2560), true, device);
        ASSERT_TRUE(sim.start());
        sim.attach();
        sim.drain();
        const qsizetype before = device->requests().size();
        sim.manager()->resetDeviceToDefault();
        const QList<QByteArray> requests = device->requests().mid(before);
        ASSERT_EQ(requests.size(), 2);
        EXPECT_TRUE(requests.at(0).contains(QByteArray::fromHex("000b02020088")));
        EXPECT_TRUE(requests.at(1).contains(QByteArray::fromHex("000c02020087")));
    }
    {
        // 0x2500: nothing.
        QvManagerSim sim(keyboardSettings());
        ASSERT_TRUE(sim.start());
        sim.attach();
        sim.drain();
        auto &device = static_cast<QvSimulatedDevice2500 &>(sim.link());
        const qsizetype before = device.requests().size();
        sim.manager()->resetDeviceToDefault();
        EXPECT_EQ(device.requests().size(), before);
    }
}

TEST(QvManagerCommandsTests, MaximumSensitivityComesFromTheProductDefaults)
{
    struct Row
    {
        const char *name;
        M deviceSettings;
        QStringList commands;
    };
    // 3000 dpi is stage value (3000 - 100) / 25 = 0x74 on both axes.
    const QList<Row> rows {
        {"with a maximum", {{"MaxResolution", 3000}}, {"2500 04 0401 0a CommandReplyDeviceButton 747400"}},
        {"without one", {}, {}},
    };
    for (const Row &row : rows) {
        QvManagerSim sim(QvManagerSim::withCommandDirection(
            changedSettings(keyboardSettings(), {{"DPIX", 400}, {"DPIY", 400}}, row.deviceSettings),
            {{"DPIX", 0}, {"DPIY", 0}}));
        ASSERT_TRUE(sim.start()) << row.name;
        sim.attach();
        sim.drain();
        sim.commands().clear();
        sim.manager()->setDeviceToMaxDPI();
        sim.drain();
        EXPECT_EQ(sim.commands().commands(), row.commands) << row.name;
    }
}

TEST(QvManagerCommandsTests, GameModeWhileAKeyboardRecords)
{
    struct Row
    {
        const char *name;
        const char *deviceType;
        QStringList calls;
    };
    const QList<Row> rows {
        {"keyboard keeps and restores the game mode", "Keyboard",
         {"setGameModeToDriver(true)", "setRecording(true)", "setGameModeToDriver(true)", "setRecording(false)"}},
        {"mouse is left alone", "Mouse", {}},
    };
    for (const Row &row : rows) {
        QvManagerSim sim(changedSettings(keyboardSettings(), {}, {{"DeviceType", row.deviceType}}));
        ASSERT_TRUE(sim.start()) << row.name;
        const quint16 pid = sim.manager()->productID();
        QvFakeOTFProcessor *processor = sim.links().processor(pid);
        ASSERT_NE(processor, nullptr);
        // Game mode on: driver first, then the command.
        sim.commands().clear();
        processor->clearCalls();
        sim.manager()->setGameModeUsingDevice(sim.device(), 1);
        EXPECT_EQ(processor->calls(), QStringList {"setGameModeToDriver(true)"}) << row.name;
        EXPECT_EQ(sim.commands().commands(), QStringList {"2500 00 0008 0a CommandReply 01000000"}) << row.name;
        EXPECT_TRUE(sim.device()->gameMode()) << row.name;

        processor->clearCalls();
        sim.manager()->switchToGameMode(true);
        sim.manager()->switchToGameMode(false);
        EXPECT_EQ(processor->calls(), row.calls) << row.name;
    }
}

TEST(QvManagerCommandsTests, LightingLayersOfAProfile)
{
    QvManagerSim sim(keyboardSettings());
    ASSERT_TRUE(sim.start());
    QvProductDeviceManager &manager = *sim.manager();
    const M layerA {{"uuid", "a"}, {"effect", "RIPPLE"}};
    const M layerB {{"uuid", "b"}, {"effect", "FIRE"}};
    sim.facade()->setLayers("p1", {layerB, layerA});

    // Nothing for no profile, an empty id or a profile without layers.
    for (const QVariant &id : {QVariant(), QVariant(QString()), QVariant("p2")})
        EXPECT_FALSE(manager.getAllRGBLayersForProfile(id).isValid()) << id.toString().toStdString();
    EXPECT_EQ(manager.getAllRGBLayersForProfile("p1").toMap(), (M {{"a", layerA}, {"b", layerB}}));
    // Chosen layers: only those stored; nothing when none is.
    EXPECT_EQ(manager.getRGBLayers({"b", "x"}, "p1").toMap(), (M {{"b", layerB}}));
    EXPECT_FALSE(manager.getRGBLayers({"x"}, "p1").isValid());
    EXPECT_FALSE(manager.getRGBLayers({}, "p1").isValid());
    EXPECT_FALSE(manager.getRGBLayers({"a"}, QVariant()).isValid());

    // Saved in key order; nothing without layers or a profile.
    manager.setRGBLayers({{"b", layerB}, {"a", layerA}}, "p3");
    manager.setRGBLayers({}, "p4");
    manager.setRGBLayers({{"a", layerA}}, QVariant());
    EXPECT_EQ(sim.facade()->rgbLayersFromProfile("p3").toList(), (L {layerA, layerB}));
    EXPECT_FALSE(sim.facade()->rgbLayersFromProfile("p4").isValid());

    manager.deleteRGBLayers({"a", "b"}, "p1");
    manager.deleteRGBLayers({"a"}, QVariant());
    manager.deleteRGBLayers({}, "p1");
    EXPECT_EQ(sim.facade()->deletedLayers(), (QStringList {"p1/a", "p1/b"}));
}

} // namespace
} // namespace QvManagerCommandsTests
