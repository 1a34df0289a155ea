// Device events and store callbacks of the manager over the manager-sim:
// inter-device keys on the target product, the on-the-fly key's requests,
// the end of a download, store changes, calibration samples and the
// mouse-mat lighting rule.
#include "engine/manager/tests/ManagerEventsTestSupport.h"

#include "engine/manager/QvDeviceSettingsController.h"

#include <gtest/gtest.h>

namespace QvManagerEventsTests {
namespace {

using namespace events_test;

QVariantMap with(QVariantMap map, const QVariantMap &extra)
{
    map.insert(extra);
    return map;
}

QVariantMap function(qint64 command, const QVariant &param1 = {}, const QVariant &param2 = {}, int device = 0)
{
    QVariantMap details {{"device", device}, {"command", command}};
    if (param1.isValid())
        details.insert("param1", param1);
    if (param2.isValid())
        details.insert("param2", param2);
    return details;
}

TEST(QvManagerEventsTests, InterDeviceKeysActOnTheTargetProduct)
{
    struct Step
    {
        bool pressed;
        QVariantMap details;
    };
    struct Row
    {
        const char *name;
        QVariantMap current; // the target's profile as its plug-in has it
        QList<Step> steps;
        QStringList calls;
        QList<qint32> requests;
        int reports; // sensitivity reports stored
        QString active;
    };
    const QVariantMap staged {{"ProfileID", "p1"}, {"StageValue", 2}, {"Stages", QVariantList {400, 800, 1600}}};
    const QVariantMap first = with(staged, {{"StageValue", 0}});
    const QVariantMap unstaged {{"ProfileID", "p1"}, {"StageValue", 0}, {"Stages", QVariantList()}};
    const QList<Row> rows {
        {"DPI up on the press only", staged, {{true, function(11)}, {false, function(11)}}, {"stageUP(1)", "showDPI"},
         {}, 1, "p1"},
        {"DPI down", staged, {{true, function(12)}}, {"stageUP(0)", "showDPI"}, {}, 1, "p1"},
        {"cycling up from the last stage", staged, {{true, function(52)}, {false, function(52)}},
         {"stageSelect(0)", "showDPI"}, {}, 1, "p1"},
        {"cycling up", first, {{true, function(52)}}, {"stageSelect(1)", "showDPI"}, {}, 1, "p1"},
        {"cycling down from the first stage", first, {{true, function(53)}}, {"stageSelect(2)", "showDPI"}, {}, 1, "p1"},
        {"cycling down", staged, {{true, function(53)}}, {"stageSelect(1)", "showDPI"}, {}, 1, "p1"},
        {"cycling without stages selects nothing", unstaged, {{true, function(52)}, {true, function(53)}}, {}, {}, 0,
         "p1"},
        {"key map: one request per stroke", staged, {{true, function(50, 3)}, {false, function(50, 3)}}, {}, {6}, 0,
         "p1"},
        {"temporary DPI and back", staged, {{true, function(49, 1600, 1600)}, {false, function(49, 1600, 1600)}},
         {"setDPIX(1600)", "setDPIY(1600)", "showDPI", "setDPIX(800)", "setDPIY(400)", "showDPI"}, {}, 0, "p1"},
        {"temporary DPI already in force", staged, {{true, function(49, 800, 400)}, {false, function(49, 800, 400)}},
         {}, {}, 0, "p1"},
        {"profile key", staged, {{true, function(17, "p2")}, {false, function(17, "p2")}}, {}, {}, 0, "p2"},
        {"unknown function", staged, {{true, function(99)}}, {}, {}, 0, "p1"},
    };
    const QVariantList profiles {QVariantMap {{"ProfileID", "p1"}}, QVariantMap {{"ProfileID", "p2"}}};
    for (const Row &row : rows) {
        EventsSim s(keyboard(), QStringLiteral("SimKeyboard"));
        ASSERT_TRUE(s.pluginInstalled) << row.name;
        s.sim.productInfo = {{"DeviceSettings", QVariantMap {{"ActiveProfile", "p1"}}}, {"Profiles", profiles}};
        ASSERT_TRUE(s.start()) << row.name;
        s.lookup = [&s](int pid) -> QvDeviceManager * { return pid == s.manager->productID() ? s.manager : nullptr; };
        s.sim.facade()->setActiveProfile(profiles.first().toMap());
        QvDevice *device = s.sim.device();
        pluginOf(device)->setProperty("tracksDPI", true);
        device->setCurrentProfile(row.current);
        s.clearPluginCalls();
        const qsizetype updates = s.sim.facade()->updates().size();
        for (Step step : row.steps) {
            step.details.insert("device", s.manager->productID());
            s.manager->interDevicePressed(step.pressed, step.details);
        }
        s.sim.drain();
        QStringList calls = s.pluginCalls();
        calls.removeAll("setCurrentProfile");
        EXPECT_EQ(calls, row.calls) << row.name;
        EXPECT_EQ(EventsSim::ids(s.requests()), row.requests) << row.name;
        EXPECT_EQ(s.sim.facade()->updates().size() - updates, row.reports) << row.name;
        EXPECT_EQ(s.sim.facade()->getActiveProfileUUID().toString(), row.active) << row.name;
        if (!row.requests.isEmpty()) {
            EXPECT_EQ(s.requests().first().payload,
                      (QVariantMap {{"DeviceSettingsDictionary", QVariantMap {{"KeymapID", 3}}},
                                    {"ProductID", int(s.manager->productID())},
                                    {"ProfileID", "p1"}}))
                << row.name;
        }

        // Neither an unknown product nor one without a link is acted on.
        s.clearPluginCalls();
        s.manager->interDevicePressed(true, function(11, {}, {}, s.manager->productID() + 1));
        s.sim.detach();
        s.manager->interDevicePressed(true, function(11, {}, {}, s.manager->productID()));
        EXPECT_FALSE(s.pluginCalls().contains("stageUP(1)")) << row.name;
    }
}

TEST(QvManagerEventsTests, TemporaryDPIIsKeptPerProduct)
{
    // Each harness starts in its own path roots.
    EventsSim keyboardSim(keyboard(), QStringLiteral("SimKeyboard"));
    ASSERT_TRUE(keyboardSim.start());
    EventsSim matSim(QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimMousemat")), QStringLiteral("SimMat"));
    ASSERT_TRUE(matSim.start());
    const auto lookup = [&](int pid) -> QvDeviceManager * {
        for (EventsSim *s : {&keyboardSim, &matSim}) {
            if (pid == s->manager->productID())
                return s->manager;
        }
        return nullptr;
    };
    keyboardSim.lookup = lookup;
    const int keyboardPid = keyboardSim.manager->productID();
    const int matPid = matSim.manager->productID();
    ASSERT_NE(keyboardPid, matPid);
    const auto setUp = [](EventsSim &s, int dpi) {
        QObject *plugin = pluginOf(s.sim.device());
        ASSERT_NE(plugin, nullptr);
        plugin->setProperty("tracksDPI", true);
        plugin->setProperty("dpiX", dpi);
        plugin->setProperty("dpiY", dpi);
        s.clearPluginCalls();
    };
    setUp(keyboardSim, 1000);
    setUp(matSim, 500);

    // Both keys pressed on one product, released in turn: each product gets its own DPI back.
    keyboardSim.manager->interDevicePressed(true, function(49, 1600, 1600, keyboardPid));
    keyboardSim.manager->interDevicePressed(true, function(49, 3200, 3200, matPid));
    keyboardSim.manager->interDevicePressed(false, function(49, 1600, 1600, keyboardPid));
    keyboardSim.manager->interDevicePressed(false, function(49, 3200, 3200, matPid));
    EXPECT_EQ(keyboardSim.pluginCalls(), (QStringList {"setDPIX(1600)", "setDPIY(1600)", "showDPI", "setDPIX(1000)",
                                                       "setDPIY(1000)", "showDPI"}));
    EXPECT_EQ(matSim.pluginCalls(), (QStringList {"setDPIX(3200)", "setDPIY(3200)", "showDPI", "setDPIX(500)",
                                                  "setDPIY(500)", "showDPI"}));
}

TEST(QvManagerEventsTests, OnTheFlyKeySendsRecordingRequests)
{
    const QVariantMap effects {{"OTF Effects",
                                QVariantMap {{"StaticOTF", QVariantMap {{"uuid", "static"}}},
                                             {"ReactiveOTF", QVariantMap {{"uuid", "reactive"}}},
                                             {"BlinkingOTF", QVariantMap {{"uuid", "blinking"}}}}}};
    struct Row
    {
        const char *name;
        bool loggedOut;
        bool activeProfile;
        QStringList steps; // "down", "up", "cancel"
        QList<qint32> requests;
        QStringList layers;
        bool started;
    };
    const QList<Row> rows {
        {"start, stop, start and cancel", false, true, {"down", "up", "down", "up", "down", "up", "cancel"},
         {35, 36, 35, 39}, {"static,reactive", "blinking,reactive", "static,reactive"}, false},
        {"without an active profile the key still toggles", false, false, {"down", "up"}, {}, {"static,reactive"}, true},
        {"logged out", true, true, {"down", "up", "down", "up"}, {}, {}, false},
    };
    for (const Row &row : rows) {
        QVariantMap settings = keyboard();
        settings.insert("Special Effects", effects);
        EventsSim s(settings);
        ASSERT_TRUE(s.start()) << row.name;
        s.manager->setUserlogsout(row.loggedOut);
        if (row.activeProfile)
            s.sim.facade()->setActiveProfile({{"ProfileID", "p1"}});
        s.sim.compositor()->clear();
        for (const QString &step : row.steps) {
            if (step == QLatin1String("cancel"))
                s.manager->otfmCancelled();
            else
                s.manager->otfmPressed(step == QLatin1String("down"));
        }
        EXPECT_EQ(EventsSim::ids(s.requests()), row.requests) << row.name;
        for (const Sent &request : s.requests())
            EXPECT_EQ(request.payload, (QVariantMap {{"ProductID", int(s.manager->productID())}})) << row.name;
        QStringList layers;
        for (const QString &call : s.sim.compositor()->calls()) {
            if (call.startsWith(QLatin1String("setLayers:")))
                layers.append(call.mid(10));
        }
        EXPECT_EQ(layers, row.layers) << row.name;
        EXPECT_EQ(s.manager->otfmStarted(), row.started) << row.name;
        EXPECT_EQ(s.manager->deviceSettingsController()->specialOTFEffectRunning(), !row.layers.isEmpty()) << row.name;
        s.manager->clearOTFSpecialEffect();
        EXPECT_FALSE(s.manager->deviceSettingsController()->specialOTFEffectRunning()) << row.name;
    }
}

TEST(QvManagerEventsTests, DownloadEndSettlesTheProduct)
{
    const QVariantList profiles {QVariantMap {{"ProfileID", "p1"}}, QVariantMap {{"ProfileID", "p2"}}};
    const QVariantList macros {QVariantMap {{"macroID", "m1"}}};
    const QVariantMap local {{"IsCalibrationActive", 1}, {"ActiveCalibrationMat", "mat"}};
    const QVariantMap synchronised {{"Mats", QVariantList {QVariantMap {{"Name", "mat"}}}}, {"Enabled", true}};
    struct Row
    {
        const char *name;
        QVariantMap info;
        QString deviceName;
        bool velmora;
        QVariantMap local;
        QVariantMap synchronised;
        QList<qint32> pushes;
        QList<qint32> requests;
        int added;
        bool migration;
    };
    const QVariantMap switched {{"DeviceSettings", QVariantMap {{"ActiveProfile", "p2"}}}, {"Profiles", profiles},
                                {"Macros", macros}};
    const QVariantMap kept {{"DeviceSettings", QVariantMap {{"ActiveProfile", "p1"}}}, {"Profiles", profiles}};
    const QVariantMap empty {{"DeviceSettings", QVariantMap {{"Layout", 1}}}};
    const QList<Row> rows {
        {"a new active profile and calibration", switched, "dev", false, local, synchronised, {4, 74}, {10, 62}, 0, false},
        {"the same active profile, no calibration", kept, "dev", false, {}, {}, {4}, {62}, 0, false},
        {"only synchronised mats", kept, "dev", false, {}, synchronised, {4, 74}, {62}, 0, false},
        {"no profiles: the defaults are added", empty, "dev", false, {}, {}, {4}, {62}, 2, false},
        {"no profiles on a product to migrate", empty, "dev", true, {}, {}, {4}, {62}, 0, true},
        {"no profiles and no device name", empty, "", false, {}, {}, {4}, {62}, 0, false},
    };
    for (const Row &row : rows) {
        EventsSim s(keyboard());
        s.sim.productInfo = kept;
        ASSERT_TRUE(s.start()) << row.name;
        QvFakeProfileMacroFacade *store = s.sim.facade();
        s.manager->setDeviceSupportsVelmora1_0(row.velmora);
        store->setProductInfo(row.info);
        const QString active = row.info.value("DeviceSettings").toMap().value("ActiveProfile").toString();
        store->setActiveProfile(active.isEmpty() ? QVariantMap() : QVariantMap {{"ProfileID", active}});
        (void)store->updateLocalCalibrationSettingsWithData(row.local);
        store->setCalibrationSettings(row.synchronised);
        s.clear();

        s.manager->pelluxStartDownloading(true, row.deviceName);
        EXPECT_TRUE(s.manager->downloading()) << row.name;
        s.manager->profilesUpdatedWithUUID("p1", 4); // waits for the end
        s.manager->macrosUpdatedWithUUID("m1", 1);
        s.manager->pelluxStartDownloading(false, row.deviceName);

        EXPECT_FALSE(s.manager->userlogsout()) << row.name;
        EXPECT_EQ(EventsSim::ids(s.pushes()), row.pushes) << row.name;
        EXPECT_EQ(EventsSim::ids(s.requests()), row.requests) << row.name;
        EXPECT_EQ(store->addedProfiles().size(), row.added) << row.name;
        EXPECT_EQ(s.manager->dataNeedsMigration(), row.migration) << row.name;
        const QList<Sent> pushes = s.pushes();
        if (!pushes.isEmpty()) {
            EXPECT_EQ(pushes.first().payload.value("AllDevSettings").toMap(), row.info) << row.name;
        }
        if (row.pushes.contains(74)) {
            QVariantMap calibration = row.local;
            calibration.insert("Mats", row.synchronised.value("Mats"));
            EXPECT_EQ(pushes.last().payload.value("SurfaceCalibrationInfo").toMap(), calibration) << row.name;
        }
        if (row.requests.contains(10)) {
            EXPECT_EQ(s.requests().first().payload,
                      (QVariantMap {{"ProductID", int(s.manager->productID())}, {"ProfileID", "p2"},
                                    {"ResponseMsgPortName", ""}, {"SelfInitiated", true}}))
                << row.name;
        }
        EXPECT_EQ(s.requests().last().payload, (QVariantMap {{"ProductID", int(s.manager->productID())}})) << row.name;
    }
}

TEST(QvManagerEventsTests, StoreChangesReachTheConfigurator)
{
    const QVariantMap profile {{"ProfileID", "p1"}, {"DPIX", 800}};
    const QVariantMap layer {{"uuid", "L1"}, {"effect", "RIPPLE"}};
    struct Row
    {
        const char *name;
        std::function<void(QvProductDeviceManager &)> change;
        QList<qint32> pushes;
        QVariantMap payload; // of the first push, "ProductID" left out
    };
    const QList<Row> rows {
        {"a changed profile", [](QvProductDeviceManager &m) { m.profilesUpdatedWithUUID("p1", 4); }, {58},
         {{"ReturnDictionary", profile}}},
        {"a profile the store does not have", [](QvProductDeviceManager &m) { m.profilesUpdatedWithUUID("p9", 5); }, {}, {}},
        {"a profile changed during a download",
         [](QvProductDeviceManager &m) {
             m.pelluxStartDownloading(true, "dev");
             m.profilesUpdatedWithUUID("p1", 4);
         },
         {}, {}},
        {"a saved layer", [](QvProductDeviceManager &m) { m.rgblayerUpdated("L1", "p1", 12); }, {95},
         {{"ProfileID", "p1"}, {"ReturnDictionary", layer}}},
        {"a removed layer the store still returns", [](QvProductDeviceManager &m) { m.rgblayerUpdated("L1", "p1", 13); },
         {96}, {{"ProfileID", "p1"}, {"uuid", "L1"}}},
        {"a removed layer the store no longer returns",
         [](QvProductDeviceManager &m) { m.rgblayerUpdated("L2", "p1", 13); }, {}, {}},
        {"another update type", [](QvProductDeviceManager &m) { m.rgblayerUpdated("L1", "p1", 11); }, {}, {}},
    };
    for (const Row &row : rows) {
        EventsSim s(keyboard());
        s.sim.productInfo = {{"DeviceSettings", QVariantMap {{"ActiveProfile", "p1"}}}, {"Profiles", QVariantList {profile}}};
        ASSERT_TRUE(s.start()) << row.name;
        s.sim.facade()->setActiveProfile(profile);
        s.sim.facade()->setLayers("p1", {layer});
        row.change(*s.manager);
        EXPECT_EQ(EventsSim::ids(s.pushes()), row.pushes) << row.name;
        if (!row.pushes.isEmpty()) {
            QVariantMap expected = row.payload;
            expected.insert("ProductID", int(s.manager->productID()));
            EXPECT_EQ(s.pushes().first().payload, expected) << row.name;
        }
    }
}

TEST(QvManagerEventsTests, CalibrationSamplesKeepRunningStatisticsAndStopOnce)
{
    EventsSim s(keyboard());
    ASSERT_TRUE(s.start());
    QvProductDeviceManager &manager = *s.manager;
    // Data 1, 3, -2, 4 (times 32); qualities 2, 2, 4, 8, the second and last with bit 7 set.
    const quint8 data[] = {1, 3, 0xFE, 4};
    const quint8 quality[] = {0x04, 0x84, 0x08, 0x8C};
    for (std::size_t i = 0; i < 4; ++i)
        manager.calibrationDataReceived(data[i], quality[i]);
    const QvProductDeviceManager::CalibrationStatistics statistics = manager.calibrationStatistics();
    EXPECT_EQ(statistics.samples, 4);
    EXPECT_NEAR(statistics.mean, 48.0, 1e-9);
    EXPECT_NEAR(statistics.squares, 256.0 + 2304.0 + 12544.0 + 6400.0, 1e-9);
    EXPECT_EQ(statistics.q0Samples, 2);
    EXPECT_DOUBLE_EQ(statistics.q0Mean, 3.0);
    EXPECT_DOUBLE_EQ(statistics.q0Squares, 2.0);
    EXPECT_EQ(statistics.q1Samples, 2);
    EXPECT_DOUBLE_EQ(statistics.q1Mean, 5.0);
    EXPECT_DOUBLE_EQ(statistics.q1Squares, 18.0);

    const auto stops = [&s] {
        QList<Sent> out;
        for (const Sent &request : s.requests()) {
            if (request.id == QvProductDeviceManager::kStopCalibrationRequest)
                out.append(request);
        }
        return out;
    };
    const auto samples = [&manager](int count) {
        for (int i = 0; i < count; ++i)
            manager.calibrationDataReceived(2, 0x10);
    };
    // A preset calibration: one stop at its thousandth sample, none after.
    manager.setCalibrationType(1);
    manager.initiateCalibration(3.0f);
    manager.startNewCalibration(1);
    samples(999);
    EXPECT_TRUE(stops().isEmpty());
    samples(300);
    ASSERT_EQ(stops().size(), 1);
    EXPECT_EQ(stops().first().payload,
              (QVariantMap {{"ProductID", int(manager.productID())}, {"CalibrationSensorID", 5},
                            {"InitiateCalibrationType", 1}, {"SurfaceCalibrationVersion", 3.0}, {"ResponseMsgPortName", ""}}));
    // The next calibration stops once again; a manual one does not.
    manager.startNewCalibration(1);
    samples(1000);
    EXPECT_EQ(stops().size(), 2);
    manager.setCalibrationType(0);
    manager.startNewCalibration(0);
    samples(1000);
    EXPECT_EQ(stops().size(), 2);
}

TEST(QvManagerEventsTests, MouseMatReactiveZonesTurnStaticInTheirAfterglowColours)
{
    const QVariantList colours {QVariantMap {{"Red", 1.0}, {"Green", 0.0}, {"Blue", 0.5}}};
    const QVariantMap effects {{"1", QVariantMap {{"Afterglow", QVariantMap {{"Colors", colours}}},
                                                  {"Static", QVariantMap {{"Speed", 2}}}}},
                               {"2", QVariantMap {{"Afterglow", QVariantMap {{"Speed", 1}}}}}};
    const QVariantList lighting {QVariantMap {{"LEDID", 1}, {"Effect", 6}}, QVariantMap {{"LEDID", 2}, {"Effect", 6}},
                                 QVariantMap {{"LEDID", 3}, {"Effect", 2}}, QVariantMap {{"Effect", 6}}};
    struct Row
    {
        const char *name;
        QVariantMap profile;
        QVariantMap expected;
    };
    QVariantMap staticEffects = effects;
    staticEffects.insert("1", QVariantMap {{"Afterglow", QVariantMap {{"Colors", colours}}},
                                           {"Static", QVariantMap {{"Speed", 2}, {"Colors", colours}}}});
    const QVariantList staticLighting {QVariantMap {{"LEDID", 1}, {"Effect", 0}}, QVariantMap {{"LEDID", 2}, {"Effect", 0}},
                                       QVariantMap {{"LEDID", 3}, {"Effect", 2}}, QVariantMap {{"Effect", 0}}};
    const QList<Row> rows {
        {"reactive zones", {{"Lighting", lighting}, {"LEDEffectList", effects}},
         {{"Lighting", staticLighting}, {"LEDEffectList", staticEffects}}},
        {"nothing reactive", {{"Lighting", QVariantList {lighting.at(2)}}, {"LEDEffectList", effects}},
         {{"Lighting", QVariantList {lighting.at(2)}}, {"LEDEffectList", effects}}},
        {"no effect list", {{"Lighting", lighting}}, {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(QvProductDeviceManager::mousematStaticLighting(row.profile), row.expected) << row.name;

    // Only a mouse mat applies it.
    for (const bool mat : {true, false}) {
        // A product whose default profile has lighting, written to the device.
        QVariantMap settings = QvManagerSim::withCommandDirection(
            mat ? QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimMousemat")) : keyboard(), {{"Lighting", 0}});
        QVariantMap defaults = settings.value("Default Settings").toMap();
        QVariantList profiles = defaults.value("Profiles").toList();
        profiles[0] = with(profiles.value(0).toMap(), {{"Lighting", lighting}, {"LEDEffectList", effects}});
        defaults.insert("Profiles", profiles);
        settings.insert("Default Settings", defaults);
        EventsSim s(settings);
        ASSERT_TRUE(s.start());
        s.sim.facade()->setActiveProfile({{"ProfileID", "p1"}, {"Lighting", lighting}, {"LEDEffectList", effects}});
        s.manager->setReactiveEffectToStaticEffectForMousemat();
        s.sim.drain();
        EXPECT_EQ(s.sim.commands().commands().isEmpty(), !mat) << mat;
    }
}

} // namespace
} // namespace QvManagerEventsTests
