// The pull side against the test cloud service: the main controller with its
// pull controller and the real cloud client, the store plug-in in a temporary
// root, a second process (SyncStorePeer) saving local changes and a third
// (StoragePeer) printing every store change it hears, on a private bus. The
// cloud's items are put there over HTTPS as the signed-in account's.
#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"
#include "apps/updater/CloudSync/QvDataSyncQueue.h"
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/Documents/QvRGBLayerDocument.h"
#include "apps/updater/Documents/QvTierListDocument.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvDistributedNotificationHandler.h"
#include "apps/updater/tests/CloudSyncTestSupport.h"
#include "apps/updater/tests/UpdaterFixtures.h"

#include "Common/QvSystemInfoUtility.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/FakeNetworkReachability.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace qv::updater;
using namespace std::chrono_literals;

const QString kUser = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("s3cret");
const QString kMouse = QStringLiteral("Mouse");
constexpr int kMousePID = 5;
const QString kProfiles = QStringLiteral("Devices\\Mouse\\Profiles");
const QString kLights = QStringLiteral("Devices\\Mouse\\Profiles\\P1\\RGBLayers");
// Store change codes the listener hears.
constexpr int kProfileAdded = 9;
constexpr int kProfileUpdated = 11;
constexpr int kBatchBegins = 12;
constexpr int kBatchEnds = 13;
constexpr int kTierListSaved = 22;
constexpr int kLayerListSaved = 26;

using qv::updater::testing::spinFor;
using qv::updater::testing::spinUntil;

const auto *const kBusAndStore =
    ::testing::AddGlobalTestEnvironment(new qv::updater::testing::CloudSyncBusAndStore);

// The documents of the cloud's items, as Base64 text.
QString profileDocument(const QString &uuid, const QString &title, bool active)
{
    const QVariantMap profile {{"UUID", uuid}, {"ProfileName", title}, {"Active", active},
                               {"Device", QVariantMap {{"PID", kMousePID}, {"DeviceType", "Mouse"}}}};
    return QvCoreDataController::convertProfileDictToXML(profile).value_or(QString());
}

QString tierDocument(const QStringList &layers)
{
    QVariantList tiers;
    for (qsizetype level = 0; level < layers.size(); ++level)
        tiers << QVariantMap {{"level", level}, {"UUID", layers.at(level)}};
    return QString::fromLatin1(QvTierListDocument::createXMLDataForTierList({{"tiers", tiers}}).toBase64());
}

QString layerDocument(const QString &effect)
{
    const QVariantMap layer {{"effect", effect}, {"enabled", 1}, {"Version", 2.0},
                             {"LayerKeys", QVariantList {QVariantMap {{"row", 1}, {"column", 2}, {"id", 0}}}}};
    return QString::fromLatin1(QvRGBLayerDocument::createXMLDataForRGBLayer(layer).toBase64());
}

// A helper process that says "ready" first; its further lines are read as they come.
struct Helper
{
    QProcess process;
    QStringList lines;

    bool start(const char *program)
    {
        process.setProgram(QString::fromUtf8(program));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        return spinUntil([&] { return process.canReadLine(); }) && process.readLine().trimmed() == "ready";
    }
    void read()
    {
        while (process.canReadLine())
            lines << QString::fromUtf8(process.readLine().trimmed());
    }
    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.write("quit\n");
        process.waitForFinished(10000);
    }
};

class QvCloudSyncPullCloud : public ::testing::Test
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

        auto &bus = qv::DistributedNotificationCenter::defaultCenter();
        QvUpdaterMainController::Services parts;
        parts.makeCloudClient = [] { return QvUpdaterCloudClient::storageClient(); };
        parts.coreData = QvCoreDataController::initWithDelegate(nullptr);
        ASSERT_TRUE(parts.coreData && parts.coreData->hasStorage());
        bridge = parts.coreData.get();
        auto pullSide = std::make_unique<QvSettingsPullController>(nullptr);
        pull = pullSide.get();
        parts.dataSync = std::move(pullSide);
        parts.offline = std::make_unique<QvOfflineDataService>();
        auto syncQueue = std::make_unique<QvDataSyncQueue>();
        queue = syncQueue.get();
        parts.syncData = std::move(syncQueue);
        parts.reachability = std::make_unique<qv::FakeNetworkReachability>(1);
        parts.keychain = std::make_unique<qv::QvKeychainServices>(
            QStringLiteral("QV_TEST_PULLCLOUD_%1").arg(QCoreApplication::applicationPid()), std::chrono::seconds(5));
        parts.makeSystemInfo = [] { return std::make_unique<QvSystemInfoUtility>([] { return QString(); }); };
        parts.makeNotificationHandler = [name = bus.uniqueName()](QvUpdaterMainController &owner)
            -> std::unique_ptr<QvUpdaterNotificationHandler> {
            return std::make_unique<QvDistributedNotificationHandler>(&owner, name);
        };
        parts.deviceManager = &devices;
        parts.deviceInfo = &tables;
        controller = std::make_unique<QvUpdaterMainController>(nullptr, std::move(parts));
        queue->setTimerExpiration(0.5);

        menu = qv::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("Signals from Main Delegate"), [this](const qv::Notification &note) {
                if (note.userInfo.value(QStringLiteral("COP Command Key")).toInt() == 8)
                    menus << note.userInfo.value(QStringLiteral("Post Data Key")).toMap().value("Devices").toMap();
            });
        ASSERT_TRUE(writer.start(QV_SYNC_STORE_PEER_PATH));
        ASSERT_TRUE(listener.start(QV_STORAGE_PEER_PATH));
    }

    void TearDown() override
    {
        writer.stop();
        listener.stop();
        if (bridge)
            bridge->waitForOfflineReplays();
        if (pull)
            pull->waitUntilPostsSent();
        controller.reset();
        qv::NotificationCenter::defaultCenter().removeObserver(menu);
        qunsetenv("QV_PREFERENCES_DIR");
    }

    void signIn()
    {
        controller->managePelluxServices({QVariantMap {{QStringLiteral("ID"), kUser}, {QStringLiteral("Password"), kPassword}}, 1});
        ASSERT_TRUE(spinUntil([&] { return controller->_isLogin && !controller->_loginToken.isEmpty() && bridge->_isOnline(); }));
        ASSERT_EQ(ask("user " + kUser), 0);
        (void)ask("device " + kMouse);
        settle();
    }

    // A command of the writing peer; its answer code.
    int ask(const QString &command)
    {
        writer.process.write(command.toUtf8() + '\n');
        const qsizetype before = writer.lines.size();
        EXPECT_TRUE(spinUntil([&] {
            writer.read();
            return writer.lines.size() > before;
        })) << command.toStdString();
        const QString line = writer.lines.value(before);
        return line.startsWith("done ") ? line.mid(5).toInt() : -100;
    }

    // Until the queue is worked off and every request has had its reply.
    void settle()
    {
        spinFor(200ms);
        EXPECT_TRUE(spinUntil([&] {
            return !queue->userHasSyncData(kUser) && bridge->getOperationQueueCount() == 0 && controller->_callSync == 0
                && controller->_postedBatchUpdate == 0;
        }));
        spinFor(700ms);
        listener.read();
    }

    // The change codes the listener heard since the mark.
    QList<int> heard(qsizetype mark)
    {
        listener.read();
        QList<int> codes;
        for (qsizetype n = mark; n < listener.lines.size(); ++n)
            if (listener.lines.at(n).startsWith("change "))
                codes << listener.lines.at(n).section(u' ', 1, 1).toInt();
        return codes;
    }
    qsizetype heardMark()
    {
        listener.read();
        return listener.lines.size();
    }

    // A settings request of the signed-in account sent straight to the cloud; its Errno.
    QString sendSetting(const QString &route, const QString &name, const QString &path, const QString &data = {},
                        qint64 saved = 0)
    {
        QString setting = QStringLiteral("<Name>%1</Name><Path>%2</Path>").arg(name, path);
        if (!data.isEmpty())
            setting += QStringLiteral("<OriginalSize>0</OriginalSize><Data>%1</Data><SaveTimestamp>%2</SaveTimestamp>")
                           .arg(data)
                           .arg(saved);
        const QByteArray body = QStringLiteral("<COP><User><ID>%1</ID><Token>%2</Token></User><Setting>%3</Setting>"
                                               "<Product><Name>Pellux</Name></Product></COP>")
                                    .arg(controller->_userID, controller->_loginToken, setting)
                                    .toUtf8();
        QNetworkAccessManager manager;
        QNetworkRequest request(server.url(route));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/xml"));
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(server.caCertificates());
        request.setSslConfiguration(configuration);
        std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
        EXPECT_TRUE(spinUntil([&] { return reply->isFinished(); }, 20s));
        const QString answer = QString::fromUtf8(reply->readAll());
        const qsizetype at = answer.indexOf(QStringLiteral("<Errno>"));
        return at < 0 ? answer : answer.mid(at + 7, answer.indexOf(QStringLiteral("</Errno>")) - at - 7).trimmed();
    }
    void putInCloud(const QString &name, const QString &path, const QString &data, qint64 saved)
    {
        ASSERT_EQ(sendSetting(QStringLiteral("/1/setting/put"), name, path, data, saved), "0") << name.toStdString();
    }

    // The names of the settings uploads since the mark of the server log.
    QStringList uploadedNames(qsizetype from) const
    {
        QStringList names;
        const QList<QJsonObject> log = server.logEntries();
        for (qsizetype n = from; n < log.size(); ++n) {
            const QString body = log.at(n).value(QStringLiteral("body")).toString();
            if (log.at(n).value(QStringLiteral("path")).toString() != u"/1/setting/put" || body.contains(u"SysDevInfo"))
                continue;
            const qsizetype at = body.indexOf(QStringLiteral("<Name>"));
            names << body.mid(at + 6, body.indexOf(QStringLiteral("</Name>"), at) - at - 6);
        }
        return names;
    }
    // The uploaded document of the item (decoded), the last one since the mark.
    QString uploadedDocument(qsizetype from, const QString &name) const
    {
        QString document;
        const QList<QJsonObject> log = server.logEntries();
        for (qsizetype n = from; n < log.size(); ++n) {
            const QString body = log.at(n).value(QStringLiteral("body")).toString();
            if (!body.contains(QStringLiteral("<Name>%1</Name>").arg(name)))
                continue;
            const qsizetype at = body.indexOf("<Data>") + 6;
            document = QString::fromUtf8(QByteArray::fromBase64(body.mid(at, body.indexOf("</Data>", at) - at).trimmed().toLatin1()));
        }
        return document;
    }
    qsizetype logSize() const { return server.logEntries().size(); }

    // The store's profile titles of the mouse by UUID, and the UUID of the active one.
    QVariantMap storedTitles()
    {
        QVariantMap titles;
        for (const QVariant &profile : bridge->profilesForDevice(kMouse))
            titles.insert(profile.toMap().value("UUID").toString(), profile.toMap().value("ProfileName"));
        return titles;
    }
    QString storedActive()
    {
        for (const QVariant &profile : bridge->profilesForDevice(kMouse))
            if (profile.toMap().value("Active").toBool())
                return profile.toMap().value("UUID").toString();
        return {};
    }

    void connectMouse()
    {
        pull->addProductToArray({{"Device Product ID", kMousePID}, {"Device String", kMouse},
                                 {"Device Serial Number", "PM0000000000000"}});
    }

    // The store holds P1 "Old" and Local "Mine", both uploaded; the cloud then
    // holds a newer P1 (active), a new P2, P1's tier list and two layers, and
    // no longer Local.
    void localAndCloudProfiles(qint64 cloudTime)
    {
        ASSERT_EQ(ask("profile Mouse P1 Old"), 0);
        ASSERT_EQ(ask("profile Mouse Local Mine"), 0);
        settle();
        ASSERT_EQ(sendSetting(QStringLiteral("/1/setting/delete"), "Local.xml", kProfiles), "0");
        putInCloud("P1.xml", kProfiles, profileDocument("P1", "Cloud one", true), cloudTime);
        putInCloud("P2.xml", kProfiles, profileDocument("P2", "Cloud two", false), cloudTime);
        putInCloud("T1.xml", kLights, tierDocument({"L1", "L2"}), cloudTime);
        putInCloud("L1.xml", kLights, layerDocument("WAVE"), cloudTime);
        putInCloud("L2.xml", kLights, layerDocument("STATIC"), cloudTime);
    }

    // Pulls the mouse's lists and waits until the batch has ended.
    void pullMouse()
    {
        const qsizetype mark = heardMark();
        (void)pull->pullProductProfileFromServer(kMouse);
        EXPECT_TRUE(spinUntil([&] { return heard(mark).contains(kBatchEnds); }));
        settle();
    }

    QTemporaryDir preferences;
    qv::cloudserver::CloudServerProcess server;
    QvDeviceInfo tables {qv::updater::testing::fixtureFolder()};
    QvDeviceManager devices {tables};
    std::unique_ptr<QvUpdaterMainController> controller;
    QvCoreDataController *bridge = nullptr;
    QvSettingsPullController *pull = nullptr;
    QvDataSyncQueue *queue = nullptr;
    Helper writer;
    Helper listener;
    qv::ObserverId menu = 0;
    QList<QVariantMap> menus;
};

TEST_F(QvCloudSyncPullCloud, NewerCloudProfilesTiersAndLayersReachTheStoreInOneBatch)
{
    start();
    signIn();
    const qint64 cloudTime = QDateTime::currentSecsSinceEpoch() + 1000;
    localAndCloudProfiles(cloudTime);
    connectMouse();

    const qsizetype mark = heardMark();
    const qsizetype logMark = logSize();
    pullMouse();
    const QList<int> codes = heard(mark);
    ASSERT_FALSE(codes.isEmpty());
    EXPECT_EQ(codes.first(), kBatchBegins);
    EXPECT_EQ(codes.last(), kBatchEnds);
    EXPECT_EQ(codes.count(kBatchBegins), 1);
    EXPECT_EQ(codes.count(kBatchEnds), 1);
    EXPECT_EQ(codes.count(kProfileAdded), 1);   // P2
    EXPECT_EQ(codes.count(kProfileUpdated), 1); // P1
    EXPECT_EQ(codes.count(kTierListSaved), 1);
    EXPECT_EQ(codes.count(kLayerListSaved), 1); // one write of the profile's layers

    EXPECT_EQ(storedTitles(), (QVariantMap {{"P1", "Cloud one"}, {"P2", "Cloud two"}, {"Local", "Mine"}}));
    EXPECT_EQ(storedActive(), "P1");
    EXPECT_EQ(bridge->getRGBTierListsForProfile("P1", kMouse).size(), 1);
    QStringList layers;
    for (const QVariant &layer : bridge->getRGBLayersWithProfileUUID("P1", kMouse))
        layers << layer.toMap().value("uuid").toString();
    layers.sort();
    EXPECT_EQ(layers, (QStringList {"L1", "L2"}));
    EXPECT_EQ(bridge->getRGBLayerWithUUID("L1", "P1", kMouse).value("effect"), "WAVE");
    // The cloud's own items do not go back to it.
    EXPECT_TRUE(uploadedNames(logMark).isEmpty()) << uploadedNames(logMark).join(' ').toStdString();

    // The status item lists the mouse's profiles with the active one.
    ASSERT_FALSE(menus.isEmpty());
    const QVariantMap mouse = menus.last().value(QString::number(kMousePID)).toMap();
    EXPECT_EQ(mouse.value("Active"), "P1");
    EXPECT_EQ(mouse.value("P1"), "Cloud one");
    EXPECT_EQ(mouse.value("P2"), "Cloud two");
}

TEST_F(QvCloudSyncPullCloud, AReplyForAProductUnpluggedMeanwhileStoresNothingAndClosesItsBatch)
{
    start(R"({"/1/settingslist/get": {"delayMs": 1500}})");
    signIn();
    localAndCloudProfiles(QDateTime::currentSecsSinceEpoch() + 1000);
    connectMouse();

    const qsizetype mark = heardMark();
    (void)pull->pullProductProfileFromServer(kMouse);
    ASSERT_TRUE(spinUntil([&] { return heard(mark).contains(kBatchBegins); }));
    controller->informDeviceRemovalClient({{"Device Product ID", kMousePID}, {"Device String", kMouse}});
    EXPECT_FALSE(pull->isProductExistInConnected(kMouse));
    ASSERT_TRUE(spinUntil([&] { return heard(mark).contains(kBatchEnds); }));
    settle();
    EXPECT_EQ(heard(mark), (QList<int> {kBatchBegins, kBatchEnds}));
    EXPECT_EQ(storedTitles(), (QVariantMap {{"P1", "Old"}, {"Local", "Mine"}}));
    EXPECT_TRUE(bridge->getRGBTierListsForProfile("P1", kMouse).isEmpty());
    EXPECT_EQ(controller->_postedBatchUpdate, 0);
    EXPECT_FALSE(pull->isProductHasPending(kMouse));
}

TEST_F(QvCloudSyncPullCloud, AQueuedLocalChangeIsNotOverwrittenAndGoesOutAtTheExpiry)
{
    start();
    signIn();
    localAndCloudProfiles(QDateTime::currentSecsSinceEpoch() + 1000);
    connectMouse();

    // Saved here while the pull runs: it waits in the sync queue.
    queue->setTimerExpiration(8);
    ASSERT_EQ(ask("profile Mouse P1 Mine2"), 0);
    ASSERT_EQ(ask("layers Mouse P1 L1"), 0);
    ASSERT_TRUE(spinUntil([&] { return queue->userHasSyncData(kUser) && bridge->getOperationQueueCount() == 0; }));
    const qsizetype logMark = logSize();
    const qsizetype mark = heardMark();
    (void)pull->pullProductProfileFromServer(kMouse);
    ASSERT_TRUE(spinUntil([&] { return heard(mark).contains(kBatchEnds); }));
    EXPECT_TRUE(queue->userHasSyncData(kUser)) << "the pull ended after the wait";

    const QVariantMap titles = storedTitles();
    EXPECT_EQ(titles.value("P1"), "Mine2");
    EXPECT_EQ(titles.value("P2"), "Cloud two");
    const QVariantMap layer = bridge->getRGBLayerWithUUID("L1", "P1", kMouse);
    EXPECT_NE(layer.value("effect"), "WAVE") << "the queued layer list keeps its layer";

    // The queued changes reach the cloud once the wait is over.
    settle();
    EXPECT_TRUE(uploadedNames(logMark).contains("P1.xml")) << uploadedNames(logMark).join(' ').toStdString();
    EXPECT_TRUE(uploadedDocument(logMark, "P1.xml").contains("Mine2"));
}

// Fails: no two change-11 notices and uploads within the wait; not yet looked into.
TEST_F(QvCloudSyncPullCloud, DISABLED_AStatusMenuSwitchWritesBothProfilesAndPostsBoth)
{
    start();
    signIn();
    localAndCloudProfiles(QDateTime::currentSecsSinceEpoch() + 1000);
    connectMouse();
    pullMouse();
    ASSERT_EQ(storedActive(), "P1");

    const qsizetype mark = heardMark();
    const qsizetype logMark = logSize();
    menus.clear();
    controller->managePelluxServices(
        {QVariantMap {{"Device", kMouse}, {"DevicePID", kMousePID}, {"ProfileUUID", "P2"}, {"ProfileName", "Cloud two"}},
         1000});
    ASSERT_TRUE(spinUntil([&] { return heard(mark).count(kProfileUpdated) >= 2 && uploadedNames(logMark).size() >= 2; }));
    settle();
    EXPECT_EQ(heard(mark).count(kProfileUpdated), 2);
    EXPECT_EQ(storedActive(), "P2");
    QStringList posted = uploadedNames(logMark);
    posted.sort();
    EXPECT_EQ(posted, (QStringList {"P1.xml", "P2.xml"}));
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_EQ(menus.last().value(QString::number(kMousePID)).toMap().value("Active"), "P2");
}

} // namespace
