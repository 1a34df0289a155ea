#include "apps/updater/tests/CloudSyncRig.h"

#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"
#include "apps/updater/QvDistributedNotificationHandler.h"
#include "apps/updater/Sync/QvMigrationService.h"

#include "Common/QvSystemInfoUtility.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/network/FakeNetworkReachability.h"
#include "testing/cloud-server/CloudClientSettings.h"

#include <QJsonObject>

namespace qv::updater::testing {

using namespace std::chrono_literals;

namespace {

const auto *const kBusAndStore = ::testing::AddGlobalTestEnvironment(new CloudSyncBusAndStore);

} // namespace

const QString CloudSyncRig::kUser = QStringLiteral("ann@example.com");
const QString CloudSyncRig::kPassword = QStringLiteral("s3cret");

void CloudSyncRig::startRig(const QByteArray &answers, const Options &options)
{
    ASSERT_TRUE(preferences.isValid());
    qputenv("QV_PREFERENCES_DIR", preferences.path().toUtf8());
    const QByteArray seed = R"({"accounts": [{"ID": ")" + kUser.toUtf8() + R"(", "Password": ")" + kPassword.toUtf8()
                          + R"("}], "answers": )" + answers + "}";
    ASSERT_EQ(server.start(seed), std::nullopt);
    ASSERT_TRUE(qv::cloudserver::pointCloudClientAt(server));

    auto &bus = qv::DistributedNotificationCenter::defaultCenter();
    QvUpdaterMainController::Services parts;
    parts.makeCloudClient = [] { return QvUpdaterCloudClient::storageClient(); };
    parts.coreData = QvCoreDataController::initWithDelegate(nullptr);
    ASSERT_TRUE(parts.coreData && parts.coreData->hasStorage());
    bridge = parts.coreData.get();
    if (options.pulls) {
        auto pullSide = std::make_unique<QvSettingsPullController>(nullptr);
        pull = pullSide.get();
        parts.dataSync = std::move(pullSide);
    } else {
        parts.dataSync = std::make_unique<QvDataSyncMainController>();
    }
    auto offlineData = std::make_unique<QvOfflineDataService>();
    offline = offlineData.get();
    parts.offline = std::move(offlineData);
    auto syncQueue = std::make_unique<QvDataSyncQueue>();
    queue = syncQueue.get();
    parts.syncData = std::move(syncQueue);
    if (!options.migrationRules.isEmpty())
        parts.migration = std::make_unique<QvMigrationService>(
            nullptr, QvMigrationService::Parts {{}, options.migrationRules, &tables});
    parts.reachability = std::make_unique<qv::FakeNetworkReachability>(1);
    parts.keychain = std::make_unique<qv::QvKeychainServices>(
        QStringLiteral("QV_TEST_CLOUDSYNC_%1").arg(QCoreApplication::applicationPid()), std::chrono::seconds(5));
    parts.makeSystemInfo = [] { return std::make_unique<QvSystemInfoUtility>([] { return QString(); }); };
    parts.makeNotificationHandler = [name = bus.uniqueName()](QvUpdaterMainController &owner)
        -> std::unique_ptr<QvUpdaterNotificationHandler> {
        return std::make_unique<QvDistributedNotificationHandler>(&owner, name);
    };
    parts.deviceManager = &devices;
    parts.deviceInfo = &tables;
    controller = std::make_unique<QvUpdaterMainController>(nullptr, std::move(parts));
    queue->setTimerExpiration(0.5);
}

void CloudSyncRig::TearDown()
{
    if (bridge)
        bridge->waitForOfflineReplays();
    if (pull)
        pull->waitUntilPostsSent();
    controller.reset();
    qunsetenv("QV_PREFERENCES_DIR");
}

void CloudSyncRig::signInAccount()
{
    controller->managePelluxServices({QVariantMap {{QStringLiteral("ID"), kUser}, {QStringLiteral("Password"), kPassword}}, 1});
    ASSERT_TRUE(spinUntil([&] { return controller->_isLogin && !controller->_loginToken.isEmpty() && bridge->_isOnline(); }));
}

void CloudSyncRig::settle()
{
    spinFor(200ms);
    EXPECT_TRUE(spinUntil([&] {
        return !queue->userHasSyncData(kUser) && bridge->getOperationQueueCount() == 0 && controller->_callSync == 0
            && controller->_postedBatchUpdate == 0;
    }));
    spinFor(900ms); // one more wait: nothing further may follow
}

void CloudSyncRig::connectProduct(int productId, const QString &storeName)
{
    ASSERT_TRUE(pull);
    pull->addProductToArray({{QStringLiteral("Device Product ID"), productId},
                             {QStringLiteral("Device String"), storeName},
                             {QStringLiteral("Device Serial Number"), QStringLiteral("PM0000000000000")}});
    devices.addDeviceInfo({{QStringLiteral("pid"), productId},
                           {QStringLiteral("name"), storeName},
                           {QStringLiteral("cdname"), storeName},
                           {QStringLiteral("intname"), storeName}});
}

QString CloudSyncRig::sendSetting(const QString &route, const QString &name, const QString &path, const QString &data,
                                  qint64 saved)
{
    return server.sendSetting(route, controller->_userID, controller->_loginToken, name, path, data, saved);
}

void CloudSyncRig::putInCloud(const QString &name, const QString &path, const QString &data, qint64 saved)
{
    ASSERT_EQ(sendSetting(QStringLiteral("/1/setting/put"), name, path, data, saved), "0") << name.toStdString();
}

qsizetype CloudSyncRig::logSize() const
{
    return server.logEntries().size();
}

QList<CloudSyncRig::Request> CloudSyncRig::settingRequests(qsizetype from) const
{
    QList<Request> out;
    const QList<QJsonObject> log = server.logEntries();
    for (qsizetype n = from; n < log.size(); ++n) {
        const QString path = log.at(n).value(QStringLiteral("path")).toString();
        const QString body = log.at(n).value(QStringLiteral("body")).toString();
        if ((path == u"/1/setting/put" || path == u"/1/setting/delete") && !body.contains(u"SysDevInfo"))
            out.append({path, body});
    }
    return out;
}

QStringList CloudSyncRig::named(const QList<Request> &requests, const QString &path)
{
    QStringList names;
    for (const Request &request : requests)
        if (request.path == path)
            names << element(request.body, QStringLiteral("Name"));
    return names;
}

QStringList CloudSyncRig::uploadedNames(qsizetype from) const
{
    return named(settingRequests(from), QStringLiteral("/1/setting/put"));
}

QString CloudSyncRig::element(const QString &body, const QString &name)
{
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const qsizetype at = body.indexOf(open);
    if (at < 0)
        return {};
    const qsizetype from = at + open.size();
    const qsizetype end = body.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), from);
    return end < 0 ? QString() : body.mid(from, end - from).trimmed();
}

QString CloudSyncRig::uploadedDocument(qsizetype from, const QString &name) const
{
    QString document;
    for (const Request &request : settingRequests(from))
        if (request.path == u"/1/setting/put" && element(request.body, QStringLiteral("Name")) == name)
            document = QString::fromUtf8(QByteArray::fromBase64(element(request.body, QStringLiteral("Data")).toLatin1()));
    return document;
}

} // namespace qv::updater::testing
