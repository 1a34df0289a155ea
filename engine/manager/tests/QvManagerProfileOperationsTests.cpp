// The manager's profile operations over a simulated device, and the sensor
// commands of a saved surface calibration.
#include "Common/QvCoreUtility.h"
#include "engine/devices/QvDevice.h"
#include "engine/manager/QvSettingArguments.h"
#include "engine/manager/QvSurfaceCalibrationCommands.h"
#include "testing/manager-sim/QvManagerSim.h"

#include <gtest/gtest.h>

namespace QvManagerProfileOperationsTests {
namespace {

QVariantMap keyboardSettings(const QVariantMap &defaultProfileExtras)
{
    QVariantMap settings = QvManagerSim::withCommandDirection(
        QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard")), {{"DPIX", 0}, {"DPIY", 0}});
    QVariantMap defaults = settings.value("Default Settings").toMap();
    QVariantList profiles = defaults.value("Profiles").toList();
    QVariantMap first = profiles.value(0).toMap();
    first.insert({{"DPIX", 400}, {"DPIY", 400}, {"PollingRate", 1}});
    first.insert(defaultProfileExtras);
    profiles[0] = first;
    defaults.insert("Profiles", profiles);
    settings.insert("Default Settings", defaults);
    return settings;
}

// Runs the manager with its pushes and queue events written down in order.
struct Sim
{
    QStringList events;
    QList<QVariantMap> pushes;
    QvManagerSim sim;

    explicit Sim(const QVariantMap &settings)
        : sim(settings)
    {
        sim.makeManager = [this](QvDeviceManagerServices services, bool isWired) {
            services.sendToPort = [this](const QString &, const QByteArray &data, qint32 messageId) {
                events.append(QStringLiteral("push %1").arg(messageId));
                pushes.append(QvCoreUtility::convertDataToDictionary(data).toMap());
            };
            return std::make_unique<QvProductDeviceManager>(services, nullptr, isWired);
        };
    }
    bool start()
    {
        if (!sim.start())
            return false;
        sim.attach();
        sim.drain();
        events.clear();
        pushes.clear();
        sim.commands().clear();
        sim.commands().observer = [this](const QString &event, const QString &) { events.append(event); };
        return true;
    }
    QVariant run(const QVariantList &items, int operation)
    {
        const QVariant result = sim.manager()->manageDeviceProfilesAndSettingsWithData(items, operation);
        sim.drain();
        return result;
    }
    QVariant device() const { return QvSettingArguments::deviceValue(sim.device()); }
};

TEST(QvManagerProfileOperationsTests, SetActiveCompletesTheKeyMapBeforeTheDeviceIsConfigured)
{
    const QVariantMap buttons {{"1", QVariantMap {{"Type", 1}}}};
    const QVariantList keymap {QVariantMap {{"Buttons", QVariantMap {{"9", QVariantMap {{"Type", 2}}}}}}};
    Sim s(keyboardSettings({{"Keymap", keymap}, {"Buttons", QVariantMap()}}));
    ASSERT_TRUE(s.start());

    const QVariantMap profile {{"ProfileID", "p1"}, {"Buttons", buttons}, {"DPIX", 800}, {"DPIY", 800}};
    const QVariant result = s.run({"p1", profile, s.device(), false}, 6);
    ASSERT_TRUE(result.isValid());

    ASSERT_FALSE(s.events.isEmpty());
    EXPECT_EQ(s.events.first(), "push 58");
    EXPECT_TRUE(s.events.contains("queue"));
    ASSERT_EQ(s.pushes.size(), 1);
    const QVariantMap pushed = s.pushes.first().value("ReturnDictionary").toMap();
    EXPECT_EQ(pushed.value("KeymapID").toInt(), 0);
    EXPECT_EQ(pushed.value("Keymap").toList().value(0).toMap().value("Buttons").toMap(), buttons);
    EXPECT_EQ(s.sim.facade()->updates().size(), 1);
    EXPECT_EQ(s.sim.facade()->getActiveProfileUUID().toString(), "p1");
}

TEST(QvManagerProfileOperationsTests, BadInputFailsCleanly)
{
    const QVariantList keymap {QVariantMap {{"Buttons", QVariantMap {{"9", 1}}}}};
    Sim s(keyboardSettings({{"Keymap", keymap}, {"Buttons", QVariantMap()}}));
    ASSERT_TRUE(s.start());
    // Codes without an operation, and arrays too short for theirs.
    for (const int code : {1, 2, 7, 8, 15, 23, -1})
        EXPECT_FALSE(s.run({"p1", QVariantMap(), s.device(), false}, code).isValid()) << code;
    for (const int code : {0, 3, 4, 5, 6, 9, 10, 11, 17, 20, 21, 22})
        EXPECT_FALSE(s.run({"p1"}, code).isValid()) << code;
    // A key map id naming no element leaves the buttons alone.
    const QVariantMap profile {{"ProfileID", "p1"}, {"Keymap", keymap}, {"KeymapID", 5}};
    EXPECT_TRUE(s.run({"p1", profile, s.device(), false}, 6).isValid());
    EXPECT_TRUE(s.pushes.isEmpty());
    // Key colours without a zone, or with items missing, store nothing.
    const int updates = s.sim.facade()->updates().size();
    EXPECT_TRUE(s.run({"p1", QVariantMap {{"KeyList", QVariantMap {{"A", 1}}}}, s.device()}, 19).isValid());
    EXPECT_TRUE(s.run({"p1"}, 19).isValid());
    EXPECT_EQ(s.sim.facade()->updates().size(), updates);
}

TEST(QvManagerProfileOperationsTests, ApplyWithOnBoardProfilesSendsNothing)
{
    Sim s(keyboardSettings({}));
    ASSERT_TRUE(s.start());
    const QVariantMap profile {{"DPIX", 800}, {"DPIY", 800}};
    EXPECT_TRUE(s.run({"Profiles", profile, s.device(), true}, 0).isValid());
    EXPECT_TRUE(s.sim.commands().commands().isEmpty());
    EXPECT_TRUE(s.run({"Profiles", profile, s.device(), false}, 0).isValid());
    EXPECT_FALSE(s.sim.commands().commands().isEmpty());
}

TEST(QvManagerProfileOperationsTests, CalibrationThresholds)
{
    struct Row
    {
        const char *name;
        QVariantMap settings;
        float version;
        QVariantMap commands;
    };
    const QVariantMap active {{"IsCalibrationActive", true}, {"ActiveCalibrationMat", "mat"}};
    const auto with = [&active](const QVariantMap &extra) {
        QVariantMap map = active;
        map.insert(extra);
        return map;
    };
    const QList<Row> rows {
        {"slider 10 raised to 25", with({{"ActiveSQUALValue", 90}, {"ActiveSliderValue", 10}}), 1.0f,
         {{"ProximitySensorState", true}, {"MaxThreshold", 25}, {"MinThreshold", 25}}},
        {"slider 1 keeps the value", with({{"ActiveSQUALValue", 90}, {"ActiveSliderValue", 1}}), 1.0f,
         {{"ProximitySensorState", true}, {"MaxThreshold", 90}, {"MinThreshold", 90}}},
        {"slider 4", with({{"ActiveSQUALValue", 100}, {"ActiveSliderValue", 4}}), 1.0f,
         {{"ProximitySensorState", true}, {"MaxThreshold", 66}, {"MinThreshold", 66}}},
        {"all mat values", with({{"ActiveSQUALValue", 70}, {"SelectedMatsAllSqualValues", 1}}), 1.0f,
         {{"ProximitySensorState", true}, {"MaxThreshold", 70}, {"MinThreshold", 70}}},
        {"inactive", {{"IsCalibrationActive", false}}, 1.0f, {{"ProximitySensorState", false}}},
        {"3.0 without data", {{"IsCalibrationActive", true}}, 3.0f, {{"ProximitySensorState", false}}},
        {"3.0 preset",
         {{"IsCalibrationActive", true},
          {"PresetCalibrationDataAndTolerance", QVariantMap {{"PresetThreshold", 40}, {"ActiveSliderValue", 2}}}},
         3.0f,
         {{"ProximitySensorState", true}, {"MaxThreshold", 40}, {"MinThreshold", 0}}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(QvSurfaceCalibrationCommands::fromSettings(row.settings, row.version).toMap(), row.commands)
            << row.name;

    Sim s(keyboardSettings({}));
    ASSERT_TRUE(s.start());
    QvProductDeviceManager *manager = s.sim.manager();
    EXPECT_FALSE(manager->manageSurfaceCalibrationWithDictionary({}, 1).isValid());
    EXPECT_FALSE(manager->manageSurfaceCalibrationWithDictionary(rows.first().settings, 4).isValid());
    EXPECT_EQ(manager->manageSurfaceCalibrationWithDictionary(rows.first().settings, 1).toMap(), rows.first().settings);
    EXPECT_EQ(manager->manageSurfaceCalibrationWithDictionary({}, 0).toMap(), rows.first().settings);
    EXPECT_EQ(manager->lastCalibrationCommands(), rows.first().commands);
}

TEST(QvManagerProfileOperationsTests, RecordedItemsAreTrimmedBeforeTheyAreStored)
{
    const auto item = [](int page, int command, int argument) {
        return QVariant(QVariantMap {{"page", page}, {"command", command}, {"argument", argument}});
    };
    const QVariant delay = item(255, 0, 300);
    const QVariant firstDelay = item(255, 0, 0);
    const QVariant keyDown = item(7, 1, 4);
    const QVariant keyUp = item(7, 0, 4);
    const QVariant click = item(9, 1, 1);
    struct Row
    {
        const char *name;
        QVariantList recorded;
        bool append;
        QVariantList writes;
    };
    const QList<Row> rows {
        {"nothing recorded", {}, false, {}},
        {"only the ending click keeps the macro", {delay, click}, false, {}},
        {"leading delay zeroed", {delay, keyDown, delay, keyUp}, false,
         {QVariant(QVariantList {"inject", "m1", QVariantList {firstDelay, keyDown, delay, keyUp}})}},
        {"ending click and its delay dropped", {delay, keyDown, keyUp, delay, click}, true,
         {QVariant(QVariantList {"append", "m1", QVariantList {firstDelay, keyDown, keyUp}})}},
    };
    for (const Row &row : rows) {
        Sim s(keyboardSettings({}));
        ASSERT_TRUE(s.start()) << row.name;
        EXPECT_EQ(s.sim.manager()->saveRecordedItems(row.recorded, row.append, "m1", false), 0) << row.name;
        EXPECT_EQ(s.sim.facade()->macroWrites(), row.writes) << row.name;
    }
}

TEST(QvManagerProfileOperationsTests, DeviceWideKeysReachTheOtherProfiles)
{
    struct Row
    {
        int code;
        bool deviceOnly;
        int pushes;
        int otherStores;
    };
    const QList<Row> rows {{4, false, 2, 2}, {22, false, 2, 2}, {20, false, 0, 2}, {21, false, 0, 2}, {4, true, 2, 0}};
    for (const Row &row : rows) {
        Sim s(keyboardSettings({}));
        ASSERT_TRUE(s.start());
        QVariantList profiles;
        for (const char *id : {"p1", "p2", "p3"})
            profiles.append(QVariantMap {{"ProfileID", id}});
        s.sim.facade()->setProductInfo({{"Profiles", profiles}});
        const QVariantMap settings {{"PowerSaver", 5}};
        // The result is the device's status, which this key alone does not decide.
        (void)s.run({"p1", settings, s.device(), false, row.deviceOnly}, row.code);
        EXPECT_EQ(s.pushes.size(), row.pushes) << row.code;
        for (const QVariantMap &push : s.pushes)
            EXPECT_NE(push.value("ReturnDictionary").toMap().value("ProfileID"), "p1");
        // The other profiles' stores, and the profile's own unless device only.
        EXPECT_EQ(s.sim.facade()->updates().size(), row.otherStores + (row.deviceOnly ? 0 : 1)) << row.code;
    }
}

} // namespace
} // namespace QvManagerProfileOperationsTests
