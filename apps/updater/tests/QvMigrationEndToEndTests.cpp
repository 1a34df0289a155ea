// The migration of an older product's cloud profiles end to end: the main
// controller with the real cloud client and the migration service's own
// migration client against the test cloud service, the pull side's regular
// profile pull, the store plug-in in a temporary root, and the test rules
// (testing/fixtures/migration: "Kestrel" takes over "Kestrel Mk1" and
// "Kestrel Lite").
#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"
#include "apps/updater/CloudSync/QvDataSyncQueue.h"
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/Sync/QvSettingListPellux.h"
#include "apps/updater/tests/UpdaterFixtures.h"
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include "Common/QvSystemInfoUtility.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/FakeNetworkReachability.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace qv::updater;
using namespace std::chrono_literals;

const QString kUser = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("s3cret");
const QString kNewer = QStringLiteral("Kestrel"); // product id 140 in the device tables
constexpr int kNewerPID = 140;

template<typename Predicate>
bool spinUntil(Predicate done, std::chrono::milliseconds timeout = 30s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void spinFor(std::chrono::milliseconds time)
{
    (void)spinUntil([] { return false; }, time);
}

class StoreRoot : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        qputenv("QV_SHARED_SUPPORT_DIR", m_root.path().toUtf8());
        ASSERT_TRUE(qv::test::installBundle(m_root.path()));
    }

private:
    QTemporaryDir m_root;
};

const auto *const kStoreRoot = ::testing::AddGlobalTestEnvironment(new StoreRoot);

struct Put
{
    QString path;
    QVariantMap profile;
};

class QvMigrationEndToEnd : public ::testing::Test
{
protected:
    void start(const QByteArray &answers = "{}")
    {
        ASSERT_TRUE(preferences.isValid());
        qputenv("QV_PREFERENCES_DIR", preferences.path().toUtf8());
        const QByteArray seed = R"({"accounts": [{"ID": "ann@example.com", "Password": "s3cret"}], "answers": )"
                              + answers + "}";
        ASSERT_EQ(server.start(seed), std::nullopt);
        qv::UserDefaults settings {QString::fromLatin1(qv::sdk::QvCloudSettings::kDomain)};
        ASSERT_TRUE(settings.setValue(QLatin1String(qv::sdk::QvCloudSettings::kCloudAPIHost),
                                      QStringLiteral("127.0.0.1:%1").arg(server.port())));
        ASSERT_TRUE(settings.setValue(QLatin1String(qv::sdk::QvCloudSettings::kCloudTrustedCAFile), server.caPath()));

        QvUpdaterMainController::Services parts;
        parts.makeCloudClient = [] { return QvUpdaterCloudClient::storageClient(); };
        parts.coreData = QvCoreDataController::initWithDelegate(nullptr);
        ASSERT_TRUE(parts.coreData && parts.coreData->hasStorage());
        bridge = parts.coreData.get();
        auto dataSync = std::make_unique<QvSettingsPullController>(nullptr);
        pull = dataSync.get();
        parts.dataSync = std::move(dataSync);
        parts.offline = std::make_unique<QvOfflineDataService>();
        parts.syncData = std::make_unique<QvDataSyncQueue>();
        parts.migration = std::make_unique<QvMigrationService>(
            nullptr, QvMigrationService::Parts {{}, QStringLiteral(QV_MIGRATION_FIXTURES "/migration.plist"), &tables});
        parts.reachability = std::make_unique<qv::FakeNetworkReachability>(1);
        parts.keychain = std::make_unique<qv::QvKeychainServices>(
            QStringLiteral("QV_TEST_MIGRATION_%1").arg(QCoreApplication::applicationPid()), std::chrono::seconds(5));
        parts.makeSystemInfo = [] { return std::make_unique<QvSystemInfoUtility>([] { return QString(); }); };
        parts.deviceManager = &devices;
        parts.deviceInfo = &tables;
        controller = std::make_unique<QvUpdaterMainController>(nullptr, std::move(parts));
    }

    void TearDown() override
    {
        controller.reset();
        qunsetenv("QV_PREFERENCES_DIR");
    }

    void signIn()
    {
        controller->managePelluxServices({QVariantMap {{"ID", kUser}, {"Password", kPassword}}, 1});
        ASSERT_TRUE(spinUntil([&] { return controller->_isLogin && !controller->_loginToken.isEmpty() && bridge->_isOnline(); }));
        spinFor(1s);
    }

    // Profiles of a product in the cloud, as the updater uploads them.
    void seed(const QString &product, const QList<QVariantMap> &profiles)
    {
        const qsizetype before = puts().size();
        for (const QVariantMap &profile : profiles) {
            const QString uuid = profile.value("UUID").toString();
            controller->postDataToPellux({{"Name", uuid + ".xml"},
                                          {"OriginalSize", 0},
                                          {"Path", QStringLiteral("Devices\\%1\\Profiles").arg(product)},
                                          {"Contents", QvCoreDataController::convertProfileDictToXML(profile).value_or("")},
                                          {"Version", ""},
                                          {"Product", product}},
                                         1);
        }
        ASSERT_TRUE(spinUntil([&] { return puts().size() == before + profiles.size() && controller->_callSync == 0; }));
    }

    // The newer product connected, and the pull of its profiles.
    void connect()
    {
        ASSERT_EQ(bridge->addDeviceWithDetails({{"DeviceName", kNewer}, {"PID", kNewerPID}, {"VID", 1234}, {"DeviceType", "Keyboard"}}), 0);
        controller->_supportedDevices = {kNewerPID};
    }
    void connectAndPull()
    {
        connect();
        pull->addProductToArray({{"Device Product ID", kNewerPID}, {"Device String", kNewer}});
        ASSERT_EQ(pull->pullProductProfileFromServer(kNewer), 0);
    }

    QVariantMap state() const { return controller->_productsOnVelmoraMigration.value(kNewer).toMap(); }
    bool idle() const
    {
        return !state().isEmpty() && !state().value("IsOnMigration").toBool()
            && !state().value("IsCheckingMigration").toBool() && state().value("NumberOfMigration").toInt() == 0;
    }

    // The settings uploads with their profile documents read back.
    QList<Put> puts() const
    {
        QList<Put> out;
        for (const QJsonObject &entry : server.logEntries()) {
            const QString body = entry.value("body").toString();
            if (entry.value("path").toString() != u"/1/setting/put" || body.contains(u"SysDevInfo"))
                continue;
            const auto text = [&body](const QString &element) {
                const qsizetype at = body.indexOf("<" + element + ">") + element.size() + 2;
                return body.mid(at, body.indexOf("</" + element + ">", at) - at).trimmed();
            };
            out.append({text("Path"), QvSettingListPellux::convertProfileXMLToDict(
                                          QString::fromUtf8(QByteArray::fromBase64(text("Data").toLatin1())))});
        }
        return out;
    }
    // The settings-list requests for a path.
    int listRequests(const QString &path) const
    {
        int count = 0;
        for (const QJsonObject &entry : server.logEntries())
            count += entry.value("path").toString() == u"/1/settingslist/get" && entry.value("body").toString().contains(path);
        return count;
    }

    QTemporaryDir preferences;
    qv::cloudserver::CloudServerProcess server;
    QvDeviceInfo tables {qv::updater::testing::fixtureFolder()};
    QvDeviceManager devices {tables};
    std::unique_ptr<QvUpdaterMainController> controller;
    QvCoreDataController *bridge = nullptr;
    QvSettingsPullController *pull = nullptr;
};

TEST_F(QvMigrationEndToEnd, ANewerProductWithoutProfilesTakesOverTheOlderProductsProfiles)
{
    start();
    signIn();
    // "Work" switches to "Play" with one of its buttons.
    seed("Kestrel Mk1", {QVariantMap {{"ProfileName", "Work"}, {"UUID", "OLD-WORK"}, {"Autoswitch", true},
                          {"Application", QVariantMap {{"Name", "Editor"}, {"Path", "/opt/e"}}},
                          {"LEDRGBMode", "BASIC"},
                          {"ButtonList", QVariantList {QVariantMap {{"id", 2}, {"Assignment", "PROFILE"}, {"UUID", "OLD-PLAY"}}}}},
                         QVariantMap {{"ProfileName", "Play"}, {"UUID", "OLD-PLAY"}}});
    seed("Kestrel Lite", {QVariantMap {{"ProfileName", "Travel"}, {"UUID", "OLD-TRAVEL"}}});
    const qsizetype seeded = puts().size();
    ASSERT_EQ(bridge->getProfileCountForDevice(kNewer), 0);

    connectAndPull();
    ASSERT_TRUE(spinUntil([&] { return idle(); }));
    ASSERT_TRUE(spinUntil([&] { return puts().size() == seeded + 3 && controller->_callSync == 0; }));
    spinFor(1s);
    const int ownLists = listRequests("%Devices\\Kestrel\\Profiles%");
    EXPECT_GE(ownLists, 2); // the pull and the check
    EXPECT_EQ(listRequests("%Devices\\Kestrel Mk1\\Profiles%"), 1);
    EXPECT_EQ(listRequests("%Devices\\Kestrel Lite\\Profiles%"), 1);

    // Stored for the newer product and posted as its own, with new UUIDs.
    const QList<Put> posted = puts().mid(seeded);
    ASSERT_EQ(posted.size(), 3);
    QMap<QString, QVariantMap> byName;
    for (const Put &put : posted) {
        EXPECT_EQ(put.path, "Devices\\Kestrel\\Profiles");
        byName.insert(put.profile.value("ProfileName").toString(), put.profile);
    }
    ASSERT_EQ(byName.keys(), (QStringList {"Play", "Travel", "Work"}));
    EXPECT_EQ(bridge->getProfileCountForDevice(kNewer), 3);
    for (const QVariantMap &profile : byName) {
        const QString uuid = profile.value("UUID").toString();
        EXPECT_FALSE(uuid.startsWith("OLD-")) << uuid.toStdString();
        const QVariantMap stored = bridge->getProfileUUID(uuid, kNewer);
        EXPECT_EQ(stored.value("ProfileName"), profile.value("ProfileName"));
        EXPECT_FALSE(stored.value("Autoswitch").toBool());
        EXPECT_TRUE(stored.value("Application").toMap().value("Name").toString().isEmpty());
    }
    const QVariantMap work = bridge->getProfileUUID(byName.value("Work").value("UUID").toString(), kNewer);
    EXPECT_EQ(work.value("ButtonList").toList().value(0).toMap().value("UUID"), byName.value("Play").value("UUID"));
    EXPECT_EQ(byName.value("Work").value("LEDRGBMode").toString(), "ADVANCED"); // the rule's overwrite
    EXPECT_FALSE(byName.value("Work").contains("GameMode"));                    // not added

    // Idle again; no new check follows.
    EXPECT_TRUE(idle());
    EXPECT_FALSE(controller->checkVelmoraMigrationForProduct(kNewer));
    spinFor(500ms);
    EXPECT_EQ(listRequests("%Devices\\Kestrel\\Profiles%"), ownLists);
}

TEST_F(QvMigrationEndToEnd, ACheckReplyListingTheNewerProductsOwnProfilesFetchesNothing)
{
    start();
    signIn();
    seed("Kestrel Mk1", {QVariantMap {{"ProfileName", "Work"}, {"UUID", "OLD-WORK"}}});
    seed(kNewer, {QVariantMap {{"ProfileName", "Own"}, {"UUID", "OWN-1"}}});
    // The store holds none of them; the pull's own reply is left out here.
    connect();
    ASSERT_TRUE(controller->checkVelmoraMigrationForProduct(kNewer));
    EXPECT_TRUE(controller->isCheckingMigrationForProduct(kNewer));
    ASSERT_TRUE(spinUntil([&] { return idle(); }));
    spinFor(1500ms);
    EXPECT_EQ(listRequests("%Devices\\Kestrel Mk1\\Profiles%"), 0);
    EXPECT_EQ(bridge->getProfileCountForDevice(kNewer), 0);
}

TEST_F(QvMigrationEndToEnd, ALostCheckReplyBlocksTheProductUntilSignOut)
{
    start(R"({"/1/settingslist/get": {"delayMs": 60000}})");
    signIn();
    controller->_supportedDevices = {kNewerPID};
    ASSERT_TRUE(controller->checkVelmoraMigrationForProduct(kNewer));
    spinFor(500ms);
    EXPECT_TRUE(controller->isCheckingMigrationForProduct(kNewer));
    EXPECT_FALSE(controller->checkVelmoraMigrationForProduct(kNewer)); // no second check this session

    controller->logoutUser();
    EXPECT_TRUE(controller->_productsOnVelmoraMigration.isEmpty());
    signIn();
    controller->_supportedDevices = {kNewerPID};
    EXPECT_TRUE(controller->checkVelmoraMigrationForProduct(kNewer));
}

} // namespace
