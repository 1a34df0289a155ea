// The device manager over a simulated device: creation from a product
// list, the pushes at link-up, settings reaching the device as command
// records, the session resets and the calibration click monitor.
#include "testing/manager-sim/QvManagerSim.h"

#include "engine/devices/QvDevice.h"
#include "engine/manager/QvDeviceSettingsController.h"

#include "platform/foundation/UserDefaults.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

constexpr quint16 kKeyboardPid = 0x0A21;

// A manager that writes down the operations its resets and clicks use.
class RecordingManager final : public QvProductDeviceManager
{
public:
    using QvProductDeviceManager::QvProductDeviceManager;
    QStringList calls;

    void startNewCalibration(quint8 type) override { calls.append(QStringLiteral("start %1").arg(type)); }
    void stopNewCalibration(quint8 type) override { calls.append(QStringLiteral("stop %1").arg(type)); }
    void startNewManualCalibration() override { calls.append(QStringLiteral("start manual")); }
    void stopNewManualCalibration() override { calls.append(QStringLiteral("stop manual")); }
    QVariant manageDeviceProfilesAndSettingsWithData(const QVariant &data, int operation) override
    {
        const QVariantList items = data.toList();
        calls.append(QStringLiteral("operation %1%2").arg(operation).arg(
            items.isEmpty() ? QString() : QStringLiteral(" ") + items.value(0).toString() + QStringLiteral(" ")
                                              + items.value(3).toString()));
        return {};
    }
    void setAdvanceLightingToPreviousBasic() override { calls.append(QStringLiteral("previous basic")); }
    void setLightingToSpectrumCycling() override { calls.append(QStringLiteral("spectrum cycling")); }
    void setReactiveEffectToStaticEffectForMousemat() override { calls.append(QStringLiteral("mat static")); }
    void setGameModeUsingDevice(QvDeviceInterface *, int value) override
    {
        calls.append(QStringLiteral("game mode %1").arg(value));
    }
    void setGameModeLED(bool on) override { calls.append(QStringLiteral("game mode LED %1").arg(on)); }
    void getLEDEffectForLEDID(quint8 ledID, QvDevice *, quint16 platform) override
    {
        calls.append(QStringLiteral("LED effect %1 %2").arg(ledID).arg(platform, 0, 16));
    }
};

QVariantMap keyboard() { return QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard")); }

QVariantMap withDeviceSetting(QVariantMap settings, const QString &key, const QVariant &value)
{
    QVariantMap defaults = settings.value(QStringLiteral("Default Settings")).toMap();
    QVariantMap device = defaults.value(QStringLiteral("DeviceSettings")).toMap();
    device.insert(key, value);
    defaults.insert(QStringLiteral("DeviceSettings"), device);
    settings.insert(QStringLiteral("Default Settings"), defaults);
    return settings;
}

QVariantMap productInfo()
{
    return {{QStringLiteral("DeviceSettings"), QVariantMap {{QStringLiteral("ActiveProfile"), QStringLiteral("p1")}}},
            {QStringLiteral("Profiles"), QVariantList {QVariantMap {{QStringLiteral("ProfileID"), QStringLiteral("p1")}}}}};
}

struct Sim
{
    QvManagerSim sim;
    RecordingManager *recording = nullptr;

    explicit Sim(const QVariantMap &settings, const QVariantMap &info = {}) : sim(settings)
    {
        sim.productInfo = info;
        sim.makeManager = [this](const QvDeviceManagerServices &services, bool isWired) {
            auto manager = std::make_unique<RecordingManager>(services, nullptr, isWired);
            recording = manager.get();
            return manager;
        };
    }
};

} // namespace

TEST(QvManagerSimTests, CreationGivesTheDefaultProfilesNewIdsAndReadsTheCapabilities)
{
    QvManagerSim sim(keyboard());
    ASSERT_TRUE(sim.start());
    QvProductDeviceManager &manager = *sim.manager();
    const QString defaultID = manager.defaultProfile().value(QStringLiteral("ProfileID")).toString();
    const QString invertedID = manager.invertedDefaultProfile().value(QStringLiteral("ProfileID")).toString();
    EXPECT_FALSE(QUuid::fromString(defaultID).isNull());
    EXPECT_FALSE(QUuid::fromString(invertedID).isNull());
    EXPECT_NE(defaultID, invertedID);
    const QVariantMap defaults = manager.defaultSettings();
    EXPECT_EQ(defaults.value(QStringLiteral("DeviceSettings")).toMap().value(QStringLiteral("ActiveProfile")), defaultID);
    EXPECT_EQ(defaults.value(QStringLiteral("Profiles")).toList().value(1).toMap().value(QStringLiteral("ProfileID")),
              invertedID);
    EXPECT_EQ(sim.device()->defsettings(), defaults);
    EXPECT_EQ(sim.device()->productID(), kKeyboardPid);
    EXPECT_EQ(sim.device()->deviceType(), QStringLiteral("Keyboard"));
    EXPECT_EQ(sim.facade()->delegate(), &manager);
    EXPECT_EQ(manager.deviceSettingsController()->productName(), QStringLiteral("Sim Keyboard"));

    struct Row
    {
        const char *name;
        QVariant columns;
        QVariant columnEnd;
        QVariant orientation;
        qint64 maxColumns;
        int expectedEnd;
        bool mouseOrientation;
    };
    const QList<Row> rows {
        {"columns override the column end", 23, 21, 1, 23, 22, true},
        {"no columns: 22 and the given end", 0, 19, 2, 22, 19, false},
        {"nothing given", QVariant(), QVariant(), true, 22, 21, true},
    };
    for (const Row &row : rows) {
        QVariantMap settings = keyboard();
        settings = withDeviceSetting(settings, QStringLiteral("MatrixMaxColumns"), row.columns);
        settings = withDeviceSetting(settings, QStringLiteral("MatrixColumnEndValue"), row.columnEnd);
        settings = withDeviceSetting(settings, QStringLiteral("SupportsLeftRightMouseOrientation"), row.orientation);
        QvManagerSim other(settings);
        ASSERT_TRUE(other.start()) << row.name;
        EXPECT_EQ(other.manager()->prismelMatrixMaxColumn(), row.maxColumns) << row.name;
        EXPECT_EQ(other.manager()->prismelMatrixColumnEnd(), row.expectedEnd) << row.name;
        EXPECT_EQ(other.manager()->prismelMatrixMaxRow(), 6) << row.name;
        EXPECT_EQ(other.manager()->supportsMouseOrientation(), row.mouseOrientation) << row.name;
    }

    QVariantMap noDefaults = keyboard();
    noDefaults.remove(QStringLiteral("Default Settings"));
    QvManagerSim broken(noDefaults);
    EXPECT_FALSE(broken.start());
}

TEST(QvManagerSimTests, LinkUpPushesTheLinkAndTheKnownSettings)
{
    struct Row
    {
        const char *name;
        QVariantMap settings;
        QVariantMap info;
        QList<qint32> pushes;
        bool asksSerialNumber;
    };
    const QList<Row> rows {
        {"keyboard with settings", keyboard(), productInfo(), {69, 4}, true},
        {"keyboard without stored settings", keyboard(), {}, {69}, true},
        {"mouse mat", QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimMousemat")), productInfo(), {69, 4}, false},
        {"a device plug-in's keyboard", QvManagerSim::pluginFixtureSettings(QStringLiteral("SkarnTorrinV2")),
         productInfo(), {69, 4}, true},
    };
    for (const Row &row : rows) {
        ASSERT_FALSE(row.settings.isEmpty()) << row.name;
        QvManagerSim sim(row.settings);
        sim.productInfo = row.info;
        ASSERT_TRUE(sim.start()) << row.name;
        sim.attach();
        // Answers to the link-up queries (the serial number's 86) may come at any time; only the link-up
        // pushes themselves are in a fixed order.
        const auto linkUpPushes = [&sim] {
            QList<ConfiguratorPeer::Received> pushes;
            for (const ConfiguratorPeer::Received &message : sim.peer().received()) {
                if (message.messageId == 69 || message.messageId == 4)
                    pushes.append(message);
            }
            return pushes;
        };
        int expected = int(row.pushes.size());
        while (linkUpPushes().size() < row.pushes.size() && sim.peer().waitForMessages(expected))
            expected = int(sim.peer().received().size()) + 1;
        const QList<ConfiguratorPeer::Received> received = linkUpPushes();
        ASSERT_EQ(received.size(), row.pushes.size()) << row.name;
        QList<qint32> ids;
        for (const ConfiguratorPeer::Received &message : received)
            ids.append(message.messageId);
        EXPECT_EQ(ids, row.pushes) << row.name;
        const int pid = sim.device()->productID();
        EXPECT_EQ(received.value(0).payload, (QVariantMap {{QStringLiteral("ProductID"), pid}})) << row.name;
        if (row.pushes.size() > 1) {
            EXPECT_EQ(received.value(1).payload,
                      (QVariantMap {{QStringLiteral("ProductID"), pid}, {QStringLiteral("AllDevSettings"), row.info}}))
                << row.name;
        }
        // The serial number's answer clears the request again, so look at the query itself.
        sim.drain();
        bool askedSerialNumber = false;
        for (const QString &command : sim.commands().commands())
            askedSerialNumber = askedSerialNumber || command.contains(QLatin1String(" 00 0082 "));
        EXPECT_EQ(askedSerialNumber, row.asksSerialNumber) << row.name;
    }
}

TEST(QvManagerSimTests, GameModeReachesTheDeviceOnlyWhenItsDirectionIsZero)
{
    struct Row
    {
        const char *name;
        QVariantMap directions;
        QVariantMap settings;
        int result;
        QStringList commands;
    };
    const QList<Row> rows {
        {"direction 0", {{QStringLiteral("GameMode"), 0}}, {{QStringLiteral("GameMode"), 1}}, 0,
         {"2500 00 0008 0a CommandReplyDeviceKey 01000000"}},
        {"direction 1", {{QStringLiteral("GameMode"), 1}}, {{QStringLiteral("GameMode"), 1}}, 0, {}},
        {"no direction", {}, {{QStringLiteral("GameMode"), 1}}, 0, {}},
        {"unknown keys are dropped", {{QStringLiteral("GameMode"), 0}}, {{QStringLiteral("TurboBoost"), 1}}, -1, {}},
    };
    for (const Row &row : rows) {
        QvManagerSim sim(QvManagerSim::withCommandDirection(keyboard(), row.directions));
        ASSERT_TRUE(sim.start()) << row.name;
        sim.attach();
        ASSERT_TRUE(sim.device()->isDeviceAttached()) << row.name;
        sim.drain();
        sim.commands().clear();
        const int sentBefore = int(sim.link().sent().size());
        EXPECT_EQ(sim.manager()->deviceSettingsController()->setDeviceSettings(row.settings, 1, sim.device()), row.result)
            << row.name;
        sim.drain();
        EXPECT_EQ(sim.commands().commands(), row.commands) << row.name;
        // A queued command runs on the real product queue against the simulated device.
        EXPECT_EQ(sim.link().sent().size() > sentBefore, !row.commands.isEmpty()) << row.name;
        EXPECT_EQ(sim.device()->gameMode(), !row.commands.isEmpty()) << row.name;
    }
}

TEST(QvManagerSimTests, ClicksStartAndStopCalibrationOnce)
{
    struct Row
    {
        const char *name;
        quint16 pid;
        QStringList calls;
    };
    const QList<Row> rows {
        {"automatic calibration", kKeyboardPid, {"start 0", "stop 0"}},
        {"manual calibration product", 0x0064, {"start manual", "stop manual"}},
    };
    for (const Row &row : rows) {
        Sim fixture(withDeviceSetting(keyboard(), QStringLiteral("PID"), row.pid));
        ASSERT_TRUE(fixture.sim.start()) << row.name;
        RecordingManager &manager = *fixture.recording;
        manager._startMonitoringHID();
        ASSERT_TRUE(manager.monitoring()) << row.name;
        const auto &monitor = fixture.sim.inputMonitor();
        EXPECT_EQ(monitor->vendorID, fixture.sim.vendorID) << row.name;
        EXPECT_EQ(monitor->productID, row.pid) << row.name;
        monitor->handler(9, 2, 1); // right button
        monitor->handler(9, 1, 0); // release
        monitor->handler(1, 1, 1); // another page
        for (int click = 0; click < 3; ++click)
            monitor->handler(9, 1, 1);
        EXPECT_EQ(manager.calls, row.calls) << row.name;
        manager._stopMonitoringHID();
        EXPECT_FALSE(manager.monitoring()) << row.name;
        EXPECT_EQ(monitor->closeCount, 1) << row.name;
        // A new start counts from zero again.
        manager._startMonitoringHID();
        monitor->handler(9, 1, 1);
        EXPECT_EQ(manager.calls.size(), row.calls.size() + 1) << row.name;
    }
}

TEST(QvManagerSimTests, AMonitorThatCannotOpenCanBeStoppedAndStartedAgain)
{
    Sim fixture(keyboard());
    ASSERT_TRUE(fixture.sim.start());
    fixture.sim.inputMonitor()->opens = false;
    RecordingManager &manager = *fixture.recording;
    manager._startMonitoringHID();
    EXPECT_FALSE(manager.monitoring());
    manager._stopMonitoringHID();
    manager._startMonitoringHID();
    EXPECT_EQ(fixture.sim.inputMonitor()->openCount, 2);
    fixture.sim.inputMonitor()->opens = true;
    manager._startMonitoringHID();
    EXPECT_TRUE(manager.monitoring());
    EXPECT_EQ(fixture.sim.inputMonitor()->openCount, 3);
}

TEST(QvManagerSimTests, ScreenLockUnlockAndPowerOffResetTheDevice)
{
    const QVariantMap keepsLighting {{QStringLiteral("ProfileID"), QStringLiteral("p1")},
                                     {QStringLiteral("TurnOffLEDWithDisplay"), 0}};
    const QVariantMap turnsOff {{QStringLiteral("ProfileID"), QStringLiteral("p1")},
                                {QStringLiteral("TurnOffLEDWithDisplay"), 1}};
    struct Row
    {
        const char *name;
        QString deviceType;
        QVariantMap activeProfile;
        bool turnOnLED;
        void (qv::FakeSessionEvents::*event)() const;
        QStringList calls;
        bool locked;
    };
    const QList<Row> rows {
        {"lock keeping the lighting", QStringLiteral("Keyboard"), keepsLighting, false, &qv::FakeSessionEvents::lock,
         {"operation 18", "previous basic", "spectrum cycling"}, true},
        {"lock turning the lighting off", QStringLiteral("Keyboard"), turnsOff, false, &qv::FakeSessionEvents::lock,
         {"operation 18"}, true},
        {"sleep as a lock", QStringLiteral("Keyboard"), keepsLighting, false, &qv::FakeSessionEvents::sleep,
         {"operation 18", "previous basic", "spectrum cycling"}, true},
        {"wake without an unlock", QStringLiteral("Keyboard"), keepsLighting, false, &qv::FakeSessionEvents::wake, {},
         false},
        {"lock without an active profile", QStringLiteral("Keyboard"), {}, false, &qv::FakeSessionEvents::lock, {}, true},
        {"lock of a mouse", QStringLiteral("Mouse"), keepsLighting, false, &qv::FakeSessionEvents::lock, {}, true},
        {"unlock of a keyboard", QStringLiteral("Keyboard"), keepsLighting, false, &qv::FakeSessionEvents::unlock,
         {"operation 6 p1 false"}, false},
        {"unlock of a mouse", QStringLiteral("Mouse"), keepsLighting, false, &qv::FakeSessionEvents::unlock, {}, false},
        {"unlock of a mouse that turned its lights off", QStringLiteral("Mouse"), keepsLighting, true,
         &qv::FakeSessionEvents::unlock, {"operation 6 p1 false"}, false},
        {"power-off", QStringLiteral("Keypad"), {}, false, &qv::FakeSessionEvents::powerOff,
         {"previous basic", "operation 18", "mat static", "spectrum cycling", "game mode 0", "game mode LED 0"}, true},
        {"power-off of a mouse", QStringLiteral("Mouse"), {}, false, &qv::FakeSessionEvents::powerOff, {}, true},
    };
    for (const Row &row : rows) {
        Sim fixture(withDeviceSetting(keyboard(), QStringLiteral("DeviceType"), row.deviceType));
        ASSERT_TRUE(fixture.sim.start()) << row.name;
        fixture.sim.facade()->setActiveProfile(row.activeProfile);
        fixture.sim.compositor()->_running = true;
        fixture.recording->setTurnOnLED(row.turnOnLED);
        (fixture.sim.sessionEvents()->*row.event)();
        EXPECT_EQ(fixture.recording->calls, row.calls) << row.name;
        EXPECT_EQ(fixture.recording->isScreenLocked(), row.locked) << row.name;
        const bool powerOff = row.event == &qv::FakeSessionEvents::powerOff && !row.calls.isEmpty();
        EXPECT_EQ(fixture.sim.commands().resets(), powerOff ? 1 : 0) << row.name;
        EXPECT_EQ(qv::UserDefaults(fixture.sim.defaultsDomain)
                      .boolValue(QLatin1String(QvProductDeviceManager::kResetAutoTimerRequired)),
                  powerOff)
            << row.name;
        const bool stopsEffects = row.calls == QStringList {QStringLiteral("operation 18")} || powerOff;
        EXPECT_EQ(fixture.sim.compositor()->effectRunning(), !stopsEffects) << row.name;
    }
}

TEST(QvManagerSimTests, KeypadsReadTheirKeyMapLEDsAndOtherProductIdsStopEarly)
{
    Sim keypad(withDeviceSetting(keyboard(), QStringLiteral("DeviceType"), QStringLiteral("Keypad")), productInfo());
    ASSERT_TRUE(keypad.sim.start());
    keypad.recording->deviceAttached(0x0B00); // a dock reporting another id
    EXPECT_EQ(keypad.recording->calls,
              (QStringList {QStringLiteral("LED effect 14 2561"), QStringLiteral("LED effect 12 2561"),
                            QStringLiteral("LED effect 13 2561")}));
    EXPECT_FALSE(keypad.recording->serialNumberRequest());
    EXPECT_TRUE(keypad.sim.peer().received().isEmpty());
}

TEST(QvManagerSimTests, LinkDownStopsTheSoftwareEffects)
{
    QvManagerSim sim(keyboard());
    ASSERT_TRUE(sim.start());
    sim.attach();
    sim.compositor()->_running = true;
    sim.detach();
    EXPECT_FALSE(sim.compositor()->effectRunning());
    EXPECT_FALSE(sim.manager()->deviceEditionAvailable());
}

TEST(QvManagerSimTests, AudioDefaultsApplyTheDefaultProfileWithoutVolumesAndLogo)
{
    QVariantMap settings = keyboard();
    QVariantMap defaults = settings.value(QStringLiteral("Default Settings")).toMap();
    QVariantList profiles = defaults.value(QStringLiteral("Profiles")).toList();
    QVariantMap profile = profiles.at(0).toMap();
    profile.insert(QStringLiteral("GameMode"), true);
    profiles[0] = profile;
    defaults.insert(QStringLiteral("Profiles"), profiles);
    settings.insert(QStringLiteral("Default Settings"), defaults);
    QvManagerSim sim(QvManagerSim::withCommandDirection(
        settings, {{QStringLiteral("GameMode"), 0}, {QStringLiteral("APMSettings"), 0}}));
    ASSERT_TRUE(sim.start());
    sim.attach();
    sim.drain();
    sim.commands().clear();
    sim.manager()->_resetAudioSettingsToDefaults();
    EXPECT_EQ(sim.commands().commands(),
              (QStringList {QStringLiteral("2500 03 0300 0a CommandReplyDeviceLED 010501"),
                            QStringLiteral("2500 03 0302 0a CommandReplyDeviceLED 010500"),
                            QStringLiteral("2500 03 0301 0a CommandReplyDeviceLED 0105010000"),
                            QStringLiteral("2500 03 0303 0a CommandReplyDeviceLED 0105ff"),
                            QStringLiteral("2500 03 0300 0a CommandReplyDeviceAPM 010600"),
                            QStringLiteral("2500 00 0008 0a CommandReplyDeviceKey 01000000")}));
}
