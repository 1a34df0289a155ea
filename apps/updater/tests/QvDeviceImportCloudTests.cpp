// The import from another device against the test cloud service: the main
// controller with the real cloud client and migration client, the store
// plug-in in a temporary root, the test world's device tables and plug-ins,
// and a recording configurator channel. The account's cloud items are put
// there over HTTPS.
#include "apps/updater/CloudSync/QvDataSyncQueue.h"
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"
#include "apps/updater/tests/CloudSyncTestSupport.h"
#include "apps/updater/tests/ImportFixture.h"

#include "Common/QvSystemInfoUtility.h"
#include "platform/network/FakeNetworkReachability.h"
#include "testing/cloud-server/CloudClientSettings.h"
#include "testing/cloud-server/CloudServerProcess.h"
#include "testing/updater-fakes/QvRecordingNotificationHandler.h"

#include <gtest/gtest.h>

namespace QvDeviceImportCloudTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;
using namespace std::chrono_literals;

const auto *const kBusAndStore = ::testing::AddGlobalTestEnvironment(new CloudSyncBusAndStore);

const QString kUser = QStringLiteral("ann@example.com");
const QString kM1 = QStringLiteral("a1000000-0000-4000-8000-000000000001");
const QString kP1 = QStringLiteral("b1000000-0000-4000-8000-000000000001");
const QString kP2 = QStringLiteral("b1000000-0000-4000-8000-000000000002");
const QString kL1 = QStringLiteral("c1000000-0000-4000-8000-000000000001");
const QString kL2 = QStringLiteral("c1000000-0000-4000-8000-000000000002");
const QString kT1 = QStringLiteral("d1000000-0000-4000-8000-000000000001");

QString base64(const QString &document)
{
    return QString::fromLatin1(document.toUtf8().toBase64());
}

class QvDeviceImportCloud : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ok());
        ASSERT_TRUE(preferences.isValid());
        qputenv("QV_PREFERENCES_DIR", preferences.path().toUtf8());
        ASSERT_EQ(server.start(R"({"accounts": [{"ID": "ann@example.com", "Password": "s3cret"}]})"), std::nullopt);
        ASSERT_TRUE(qv::cloudserver::pointCloudClientAt(server));

        QvUpdaterMainController::Services parts;
        parts.makeCloudClient = [] { return QvUpdaterCloudClient::storageClient(); };
        parts.coreData = QvCoreDataController::initWithDelegate(nullptr);
        ASSERT_TRUE(parts.coreData && parts.coreData->hasStorage());
        bridge = parts.coreData.get();
        (void)bridge->deleteUser(kUser); // each test starts with an empty account store
        parts.offline = std::make_unique<QvOfflineDataService>();
        parts.syncData = std::make_unique<QvDataSyncQueue>();
        parts.migration = std::make_unique<QvMigrationService>(
            nullptr, QvMigrationService::Parts {{}, QStringLiteral("/no/rules.plist"), &world.devices()});
        parts.reachability = std::make_unique<qv::FakeNetworkReachability>(1);
        parts.keychain = std::make_unique<qv::QvKeychainServices>(
            QStringLiteral("QV_TEST_DEVICEIMPORT_%1").arg(QCoreApplication::applicationPid()), std::chrono::seconds(5));
        parts.makeSystemInfo = [] { return std::make_unique<QvSystemInfoUtility>([] { return QString(); }); };
        parts.makeNotificationHandler = [this](QvUpdaterMainController &) -> std::unique_ptr<QvUpdaterNotificationHandler> {
            auto made = std::make_unique<QvRecordingNotificationHandler>(journal);
            channel = made.get();
            return made;
        };
        parts.deviceInfo = &world.devices();
        devices = std::make_unique<QvDeviceManager>(world.devices());
        parts.deviceManager = devices.get();
        controller = std::make_unique<QvUpdaterMainController>(nullptr, std::move(parts));
        ASSERT_NE(channel, nullptr);
        controller->managePelluxServices({QVariantMap {{"ID", kUser}, {"Password", "s3cret"}}, 1});
        ASSERT_TRUE(spinUntil([&] { return controller->_isLogin && !controller->_loginToken.isEmpty(); }));
        spinFor(500ms);
        for (const auto &[name, pid] : {std::pair {"Draxen Pro", 2565}, std::pair {"Draxen Mini", 2566}})
            (void)bridge->addDeviceWithDetails({{"DeviceName", name}, {"PID", pid}, {"VID", 4660}, {"DeviceType", "Mouse"}});
    }

    void TearDown() override
    {
        if (bridge)
            bridge->waitForOfflineReplays();
        controller.reset();
        qunsetenv("QV_PREFERENCES_DIR");
    }

    void putInCloud(const QString &name, const QString &path, const QString &data)
    {
        ASSERT_EQ(server.sendSetting(QStringLiteral("/1/setting/put"), controller->_userID, controller->_loginToken,
                                     name, path, data, 1700000000),
                  "0")
            << name.toStdString();
    }

    // The Mini's profiles, macro and lighting, and one profile each of the
    // Pro itself, its pair and a keyboard.
    void seedCloud()
    {
        const auto profileDocument = [](const QString &uuid, const QString &title, const QVariantList &leds) {
            return QvCoreDataController::convertProfileDictToXML(
                       {{"UUID", uuid}, {"ProfileName", title},
                        {"ButtonList", QVariantList {QVariantMap {{"id", 1}, {"Assignment", "MACRO"}, {"UUID", kM1}}}},
                        {"LEDList", leds},
                        {"LEDEffectList", QVariantList {QVariantMap {{"id", "BKLLED"},
                                                                     {"LEDEffectList", QVariantList {QVariantMap {{"Effect", "SPECTRUM"}}}}}}},
                        {"Device", QVariantMap {{"PID", 2566}, {"DeviceType", "Mouse"}}}})
                .value_or(QString());
        };
        const QVariantList custom {QVariantMap {{"id", "BKLLED"}, {"Effect", "CUSTOM"}}};
        if (macroInCloud)
            putInCloud(kM1 + ".xml", "Macros",
                       QvCoreDataController::createXMLForMacro({{"UUID", kM1}, {"MacroName", "Combo"}}).value_or(QString()));
        putInCloud(kP1 + ".xml", "Devices\\Draxen Mini\\Profiles", profileDocument(kP1, "Work", custom));
        putInCloud(kP2 + ".xml", "Devices\\Draxen Mini\\Profiles", profileDocument(kP2, "Play", custom));
        const QString lights = "Devices\\Draxen Mini\\Profiles\\" + kP1 + "\\RGBLayers";
        const QVariantList keys {QVariantMap {{"row", 1}, {"column", 2}, {"id", 7}}, QVariantMap {{"row", 1}, {"id", 8}}};
        putInCloud(kL1 + ".xml", lights, base64(layerDocument(kL1, "Ripple", keys, false)));
        putInCloud(kL2 + ".xml", lights, base64(layerDocument(kL2, "Starlight", keys, false)));
        putInCloud(kT1 + ".xml", lights, base64(tierDocument(tierVersion, {kL1, kL2})));
        for (const char *device : {"Draxen Pro", "Draxen Lite", "Kestrel", "Draxen Max"})
            putInCloud("e1000000-0000-4000-8000-000000000001.xml", QStringLiteral("Devices\\%1\\Profiles").arg(QLatin1String(device)),
                       profileDocument("e1000000-0000-4000-8000-000000000001", "Other", {}));
    }

    QList<QVariantMap> answers(int operation, qsizetype count)
    {
        EXPECT_TRUE(spinUntil([&] { return channel->messagesOf(operation).size() >= count; }, 20s)) << operation;
        return channel->messagesOf(operation);
    }

    ImportWorld world;
    QTemporaryDir preferences;
    qv::cloudserver::CloudServerProcess server;
    std::shared_ptr<QvUpdaterJournal> journal = std::make_shared<QvUpdaterJournal>();
    QvRecordingNotificationHandler *channel = nullptr;
    QvCoreDataController *bridge = nullptr;
    std::unique_ptr<QvDeviceManager> devices;
    std::unique_ptr<QvUpdaterMainController> controller;
    QString tierVersion = QStringLiteral("3.1");
    bool macroInCloud = true;
};

TEST_F(QvDeviceImportCloud, TheListNamesTheUsersOtherDevicesOfTheTypeButNotTheAskingOneOrItsPair)
{
    seedCloud();
    controller->getImportDeviceListActionFromConfigurator({{"DEVICE_TYPE", "mouse"}, {"DEVICE_PID", 2565}});
    const QList<QVariantMap> lists = answers(8, 1);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists.at(0).value("ImportDeviceList").toList(),
              (QVariantList {QVariantMap {{"name", "Draxen Max"}, {"PID", 2567}},
                             QVariantMap {{"name", "Draxen Mini"}, {"PID", 2566}}}));
    EXPECT_TRUE(controller->mDeviceListRequestInfoFromUI.isEmpty());
    // A type without a list, and a headset without profiles, hear an empty list at once.
    controller->getImportDeviceListActionFromConfigurator({{"DEVICE_TYPE", "Toaster"}, {"DEVICE_PID", 1}});
    controller->getImportDeviceListActionFromConfigurator({{"DEVICE_TYPE", "Headset"}, {"DEVICE_PID", 100}});
    const QList<QVariantMap> more = answers(8, 3);
    ASSERT_EQ(more.size(), 3);
    EXPECT_TRUE(more.at(1).value("ImportDeviceList").toList().isEmpty());
    EXPECT_TRUE(more.at(2).value("ImportDeviceList").toList().isEmpty());
}

TEST_F(QvDeviceImportCloud, TheImportStoresTheProfilesTheirMacroAndTheAcceptedLayers)
{
    seedCloud();
    // The account's macro as the pulls have stored it.
    ASSERT_EQ(bridge->pushToCoreData({{"Data", QVariantMap {{"UUID", kM1}, {"MacroName", "Combo"}}}, {"Name", kM1 + ".xml"},
                                      {"Path", "Macros"}, {"Product", "Macros"}},
                                     StorePostMacro),
              0);
    controller->importProfilesFromDevice({{"ImportFromDevicePID", 2566}, {"ImportToDevicePID", 2565},
                                          {"ImportSourceProfiles", QVariantList {"Work"}},
                                          {"ImportSourceMacros", QVariantList {"Combo"}}});
    const QList<QVariantMap> status = answers(11, 1);
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.at(0).value("ImportStatus"), true);

    // The macro the profiles play is stored once more under a new UUID, and
    // the imported profiles play that copy.
    const QVariantList buttons = bridge->profilesForDevice("Draxen Pro").value(0).toMap().value("ButtonList").toList();
    const QString macro = buttons.value(0).toMap().value("UUID").toString();
    EXPECT_FALSE(macro.isEmpty());
    EXPECT_NE(macro, kM1);
    EXPECT_EQ(bridge->getMacroUUID(macro).value("MacroName"), "Combo [1]");
    EXPECT_EQ(bridge->getMacroUUID(kM1).value("MacroName"), "Combo");
    QString work;
    QStringList names;
    QStringList imported;
    for (const QVariant &value : bridge->profilesForDevice("Draxen Pro")) {
        const QVariantMap data = value.toMap();
        names << data.value("ProfileName").toString();
        imported << data.value("UUID").toString();
        EXPECT_EQ(data.value("ButtonList").toList().value(0).toMap().value("UUID"), macro);
        if (data.value("ProfileName") == "Work [1]")
            work = data.value("UUID").toString();
    }
    names.sort();
    EXPECT_EQ(names, (QStringList {"Play", "Work [1]"}));
    EXPECT_EQ(bridge->getMacrosConnectedWithProfiles(imported, "Draxen Pro"), QStringList {macro});
    // The copy goes to the cloud as well.
    EXPECT_TRUE(spinUntil([&] {
        return server.sendSetting(QStringLiteral("/1/setting/get"), controller->_userID, controller->_loginToken,
                                  macro + ".xml", "Macros", {}, std::nullopt)
            == "0";
    }, 20s));
    ASSERT_FALSE(work.isEmpty());
    const QVariantList layers = bridge->getRGBLayersWithProfileUUID(work, "Draxen Pro");
    ASSERT_EQ(layers.size(), 1); // "Starlight" is not the Pro's
    EXPECT_EQ(layers.at(0).toMap().value("uuid"), kL1);
    EXPECT_EQ(layers.at(0).toMap().value("LayerKeys").toList().size(), 1); // the Mini has no underglow
    const QVariantList tierLists = bridge->getRGBTierListsForProfile(work, "Draxen Pro");
    ASSERT_EQ(tierLists.size(), 1);
    EXPECT_EQ(tierLists.at(0).toMap().value("tiers").toList().size(), 1);
    // The Mini's own settings stay as they are.
    EXPECT_TRUE(bridge->profilesForDevice("Draxen Mini").isEmpty());
}

TEST_F(QvDeviceImportCloud, LayersThatAreNotAcceptedStayBehindAndCustomLightsFallBack)
{
    tierVersion = QStringLiteral("9.0"); // newer than the Pro's, and the pair is not waived
    seedCloud();
    controller->importProfilesFromDevice({{"ImportFromDevicePID", 2566}, {"ImportToDevicePID", 2565}});
    const QList<QVariantMap> status = answers(11, 1);
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.at(0).value("ImportStatus"), true);
    const QVariantList profiles = bridge->profilesForDevice("Draxen Pro");
    ASSERT_EQ(profiles.size(), 2);
    for (const QVariant &value : profiles) {
        const QVariantMap data = value.toMap();
        EXPECT_TRUE(bridge->getRGBLayersWithProfileUUID(data.value("UUID").toString(), "Draxen Pro").isEmpty());
        EXPECT_EQ(data.value("LEDList").toList().value(0).toMap().value("Effect"), "SPECTRUM");
    }
}

TEST_F(QvDeviceImportCloud, AMacroThatAProfilePlaysAndTheCloudLacksStopsTheImportBeforeAnythingIsStored)
{
    macroInCloud = false;
    seedCloud();
    controller->importProfilesFromDevice({{"ImportFromDevicePID", 2566}, {"ImportToDevicePID", 2565}});
    const QList<QVariantMap> status = answers(11, 1);
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.at(0).value("ImportStatus"), false);
    EXPECT_TRUE(bridge->profilesForDevice("Draxen Pro").isEmpty());
}

TEST_F(QvDeviceImportCloud, EveryImportRequestIsAnswered)
{
    // An unknown device, then offline mode.
    controller->importProfilesFromDevice({{"ImportFromDevicePID", 4242}, {"ImportToDevicePID", 2565}});
    controller->offlineService()->setOfflineMode(true);
    controller->importProfilesFromDevice({{"ImportFromDevicePID", 2566}, {"ImportToDevicePID", 2565}});
    controller->getImportDeviceListActionFromConfigurator({{"DEVICE_TYPE", "mouse"}, {"DEVICE_PID", 2565}});
    const QList<QVariantMap> status = answers(11, 2);
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status.at(0).value("ImportStatus"), false);
    EXPECT_EQ(status.at(1).value("ImportStatus"), false);
    const QList<QVariantMap> lists = answers(8, 1);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists.at(0).value("ImportDeviceList").toList().isEmpty());
    controller->offlineService()->setOfflineMode(false);
}

} // namespace
} // namespace QvDeviceImportCloudTests
