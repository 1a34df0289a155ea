// The game add-on's settings sync against the test cloud service: the main
// controller with its pull controller, the add-on syncer and the real cloud
// client, a fixture game folder and a test "addon.plist". The configurator's
// messages come over the private session bus from this process, which the
// channel takes as the configurator.
#include "AddOnFixture.h"

#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"
#include "apps/updater/CloudSync/QvDataSyncQueue.h"
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvDistributedNotificationHandler.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/QvWoWAddOnSyncer.h"
#include "apps/updater/tests/CloudSyncTestSupport.h"

#include "Common/QvSystemInfoUtility.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/network/FakeNetworkReachability.h"
#include "testing/cloud-server/CloudClientSettings.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace QvAddOnSyncCloudTests {
namespace {

using namespace qv::updater;
using namespace std::chrono_literals;
using addon_fixture::AddOnFixture;
using qv::updater::testing::spinFor;
using qv::updater::testing::spinUntil;

const QString kUser = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("s3cret");
const QString kGeneric = QLatin1String(addon_fixture::kGuideGenericPath);
const QString kSpecific = QStringLiteral(R"(C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\Hero\FelgrimGuide)");
const QString kOldGeneric = QLatin1String(addon_fixture::kOldGenericPath);
const QString kOldSpecific = QStringLiteral(R"(C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\Hero\FelgrimOld)");
const QString kLua = QStringLiteral("SavedVariables/FelgrimGuide.lua");

const auto *const kBusAndStore =
    ::testing::AddGlobalTestEnvironment(new qv::updater::testing::CloudSyncBusAndStore);

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QString base64(const char *text)
{
    return base64(QByteArray(text));
}

QString element(const QString &body, const QString &name)
{
    const QRegularExpression pattern(QStringLiteral("<%1>([^<]*)</%1>").arg(name));
    return pattern.match(body).captured(1).trimmed();
}

// One request of the server's log: its route, the item's name and path, and its data.
struct Logged
{
    QString route;
    QString name;
    QString path;
    QString data;
    qint64 at; // ms on the test's clock when the test first saw it
};

class AddOnSyncCloud : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.isValid());
        const QByteArray seed = R"({"accounts": [{"ID": "ann@example.com", "Password": "s3cret"}]})";
        ASSERT_EQ(server.start(seed), std::nullopt);
        ASSERT_TRUE(qv::cloudserver::pointCloudClientAt(server));

        auto &bus = qv::DistributedNotificationCenter::defaultCenter();
        QvUpdaterMainController::Services parts;
        parts.makeCloudClient = [] { return QvUpdaterCloudClient::storageClient(); };
        parts.coreData = QvCoreDataController::initWithDelegate(nullptr);
        ASSERT_TRUE(parts.coreData && parts.coreData->hasStorage());
        auto pullSide = std::make_unique<QvSettingsPullController>(nullptr);
        pull = pullSide.get();
        parts.dataSync = std::move(pullSide);
        parts.offline = std::make_unique<QvOfflineDataService>();
        parts.syncData = std::make_unique<QvDataSyncQueue>();
        auto addOns = std::make_unique<QvWoWAddOnSyncer>();
        syncer = addOns.get();
        parts.addOnSyncer = std::move(addOns);
        parts.reachability = std::make_unique<qv::FakeNetworkReachability>(1);
        parts.keychain = std::make_unique<qv::QvKeychainServices>(
            QStringLiteral("QV_TEST_ADDONCLOUD_%1").arg(QCoreApplication::applicationPid()), std::chrono::seconds(5));
        parts.makeSystemInfo = [] { return std::make_unique<QvSystemInfoUtility>([] { return QString(); }); };
        parts.makeNotificationHandler = [name = bus.uniqueName()](QvUpdaterMainController &owner)
            -> std::unique_ptr<QvUpdaterNotificationHandler> {
            return std::make_unique<QvDistributedNotificationHandler>(&owner, name);
        };
        controller = std::make_unique<QvUpdaterMainController>(nullptr, std::move(parts));
        answers = bus.addObserver(QLatin1String(constants::kFromUpdater), [this](const qv::Notification &note) {
            if (note.userInfo.value(QLatin1String(constants::kOperationKey)).toInt() == 4)
                statusAnswers << note.userInfo;
        });
        clock.start();
    }

    void TearDown() override
    {
        qv::DistributedNotificationCenter::defaultCenter().removeObserver(answers);
        if (pull)
            pull->waitUntilPostsSent();
        controller.reset();
    }

    void signIn()
    {
        controller->managePelluxServices({QVariantMap {{QStringLiteral("ID"), kUser}, {QStringLiteral("Password"), kPassword}}, 1});
        ASSERT_TRUE(spinUntil([&] { return controller->_isLogin && !controller->_loginToken.isEmpty(); }));
        spinFor(500ms);
    }

    void connect(int productId)
    {
        pull->addProductToArray({{"Device Product ID", productId}, {"Device String", "Mouse"},
                                 {"Device Serial Number", "PM0000000000000"}});
    }

    // Operation 4 of the configurator, over the bus.
    void choose(bool status, const QString &account = QStringLiteral("Hero"))
    {
        (void)qv::DistributedNotificationCenter::defaultCenter().post(
            QLatin1String(constants::kFromConfigurator), {},
            {{QLatin1String(constants::kOperationKey), 4}, {"PELLUX_UI_ADDON_STATUS", status},
             {"PELLUX_UI_PRODUCT_ID", 275}, {"PELLUX_UI_ADDON_ACCOUNT", account}});
    }

    // The settings requests of the log from the mark on (the time each was first seen).
    QList<Logged> logged(qsizetype from)
    {
        const QList<QJsonObject> log = server.logEntries();
        for (qsizetype n = seen.size(); n < log.size(); ++n) {
            const QString body = log.at(n).value(QStringLiteral("body")).toString();
            seen.append({log.at(n).value(QStringLiteral("path")).toString(), element(body, "Name"),
                         element(body, "Path"), element(body, "Data"), clock.elapsed()});
        }
        return seen.mid(from);
    }
    QList<Logged> routed(qsizetype from, const QStringList &routes)
    {
        QList<Logged> requests;
        for (const Logged &request : logged(from))
            if (routes.contains(request.route))
                requests.append(request);
        return requests;
    }
    QList<Logged> puts(qsizetype from)
    {
        return routed(from, {QStringLiteral("/1/setting/put"), QStringLiteral("/1/setting/post")});
    }
    qsizetype mark() { return logged(0).size(); }

    // A settings request of the signed-in account sent straight to the cloud; its Errno.
    QString sendSetting(const QString &route, const QString &name, const QString &path, const QString &data = {})
    {
        return server.sendSetting(route, controller->_userID, controller->_loginToken, name, path, data);
    }
    void putInCloud(const QString &name, const QString &path, const QString &data)
    {
        ASSERT_EQ(sendSetting(QStringLiteral("/1/setting/put"), name, path, data), "0") << name.toStdString();
    }
    bool inCloud(const QString &name, const QString &path)
    {
        return sendSetting(QStringLiteral("/1/setting/get"), name, path) == "0";
    }

    QVariantMap localGuide() const
    {
        for (const QVariant &record : syncer->localAddOns())
            if (record.toMap().value("compname") == "FelgrimGuideWOWAddOn")
                return record.toMap();
        return {};
    }

    AddOnFixture fixture;
    qv::cloudserver::CloudServerProcess server;
    std::unique_ptr<QvUpdaterMainController> controller;
    QvSettingsPullController *pull = nullptr;
    QvWoWAddOnSyncer *syncer = nullptr;
    qv::ObserverId answers = 0;
    QList<QVariantMap> statusAnswers;
    QList<Logged> seen;
    QElapsedTimer clock;
};

TEST_F(AddOnSyncCloud, AChoiceInstallsAndWatchesAndAChangePostsTheFileOnATimer)
{
    syncer->addPathToArray(fixture.package(QStringLiteral("1.2.0")));
    ASSERT_TRUE(syncer->unzipDownloadedFiles());
    signIn();
    connect(275);
    const qsizetype start = mark();
    choose(true);
    ASSERT_TRUE(spinUntil([&] { return !statusAnswers.isEmpty() && puts(start).size() >= 2; }));
    EXPECT_TRUE(QFileInfo::exists(fixture.addOns(QStringLiteral("FelgrimGuide/FelgrimGuide.toc"))));
    EXPECT_TRUE(syncer->isListenerRunning());
    EXPECT_TRUE(syncer->fileWatcher()->watchedPaths().contains(fixture.account(kLua)));
    EXPECT_EQ(statusAnswers.last().value("AddOn-Data").toMap().value("FelgrimGuide").toMap().value("AddOn-SyncAccountName"),
              "Hero");
    QList<Logged> sent = puts(start);
    EXPECT_EQ(sent.at(0).name, "FelgrimGuideAccount.xml");
    EXPECT_EQ(sent.at(0).path, kGeneric);
    EXPECT_EQ(sent.at(0).data, base64("Hero"));
    EXPECT_EQ(sent.at(1).name, "FelgrimGuideTick.xml");
    EXPECT_EQ(sent.at(1).path, kSpecific);
    EXPECT_EQ(sent.at(1).data, base64("1"));

    // The game writes its file: account and tick now, the file 3 s later,
    // while the main thread goes on turning its timers.
    spinFor(300ms);
    const qsizetype change = mark();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(100);
    ASSERT_TRUE(AddOnFixture::writeFile(fixture.account(kLua), "FelgrimGuideDB = { zoom = 2 }\n"));
    ASSERT_TRUE(spinUntil([&] {
        for (const Logged &put : puts(change))
            if (put.name == "FelgrimGuideSettings.xml")
                return true;
        return false;
    }, 20s));
    sent = puts(change);
    ASSERT_GE(sent.size(), 3);
    EXPECT_EQ(sent.at(0).name, "FelgrimGuideAccount.xml");
    EXPECT_EQ(sent.at(1).name, "FelgrimGuideTick.xml");
    qsizetype lua = 0;
    while (sent.at(lua).name != "FelgrimGuideSettings.xml")
        ++lua;
    EXPECT_EQ(sent.at(lua).path, kSpecific);
    EXPECT_EQ(sent.at(lua).data, base64("FelgrimGuideDB = { zoom = 2 }\n"));
    const qint64 waited = sent.at(lua).at - sent.at(1).at;
    EXPECT_GE(waited, 2500) << waited;
    EXPECT_GE(ticks, int(waited / 100) - 5) << "the main thread stood still for " << waited << " ms";
}

TEST_F(AddOnSyncCloud, ChoosingNoPostsTickZeroAndStopsWatchingTheFile)
{
    signIn();
    connect(275);
    choose(true);
    ASSERT_TRUE(spinUntil([&] { return syncer->isListenerRunning() && !statusAnswers.isEmpty(); }));
    spinFor(300ms);
    const qsizetype start = mark();
    choose(false);
    ASSERT_TRUE(spinUntil([&] {
        for (const Logged &put : puts(start))
            if (put.name == "FelgrimGuideTick.xml")
                return true;
        return false;
    }));
    for (const Logged &put : puts(start))
        if (put.name == "FelgrimGuideTick.xml") {
            EXPECT_EQ(put.data, base64("0"));
        }
    EXPECT_FALSE(syncer->isListenerRunning());
    EXPECT_TRUE(!syncer->fileWatcher() || !syncer->fileWatcher()->watchedPaths().contains(fixture.account(kLua)));
    // A change now posts nothing.
    const qsizetype change = mark();
    ASSERT_TRUE(AddOnFixture::writeFile(fixture.account(kLua), "changed\n"));
    spinFor(4s);
    EXPECT_TRUE(puts(change).isEmpty());
}

// The account's own file wins over the one an earlier version left under the
// generic path, whichever of their lists comes back first.
TEST_F(AddOnSyncCloud, APullIntoAnEmptyGameFolderWritesTheAccountsFile)
{
    signIn();
    ASSERT_TRUE(QDir(fixture.game() + "/WTF/Account").removeRecursively());
    putInCloud("FelgrimGuideAccount.xml", kGeneric, base64("Hero"));
    // Items an earlier version kept under the generic path.
    putInCloud("FelgrimGuideTick.xml", kGeneric, base64("1"));
    putInCloud("FelgrimGuideSettings.xml", kGeneric, base64("old"));
    putInCloud("FelgrimGuideTick.xml", kSpecific, base64("1"));
    putInCloud("FelgrimGuideSettings.xml", kSpecific, base64("FelgrimGuideDB = { pulled = true }\n"));
    connect(275);
    const qsizetype start = mark();
    pull->runPullAddOnDataFromServer();
    ASSERT_TRUE(spinUntil([&] {
        return AddOnFixture::readFile(fixture.account(kLua)) == "FelgrimGuideDB = { pulled = true }\n";
    })) << "the file holds: " << AddOnFixture::readFile(fixture.account(kLua)).toStdString();
    ASSERT_TRUE(spinUntil([&] { return !pull->isAddOnPullRunning(); }));
    QStringList lists;
    for (const Logged &request : routed(start, {QStringLiteral("/1/settingslist/get")}))
        lists << request.name + " " + request.path;
    // The account item is asked first; the five queries of its step go out
    // together in the table's order, and the client sends them over parallel
    // connections, so the server may log them in another order.
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_EQ(lists.takeFirst(), "FelgrimGuideAccount.xml " + kGeneric);
    QStringList step {"FelgrimGuideTick.xml " + kGeneric, "FelgrimGuideSettings.xml " + kGeneric,
                      "FelgrimGuideTick.xml %" + kSpecific, "FelgrimGuideSettings.xml %" + kSpecific,
                      "END %" + kSpecific};
    lists.sort();
    step.sort();
    EXPECT_EQ(lists, step);
    ASSERT_TRUE(spinUntil([&] { return routed(start, {QStringLiteral("/1/setting/delete")}).size() == 2; }));
    EXPECT_FALSE(inCloud("FelgrimGuideTick.xml", kGeneric));
    EXPECT_FALSE(inCloud("FelgrimGuideSettings.xml", kGeneric));
    EXPECT_TRUE(inCloud("FelgrimGuideTick.xml", kSpecific));
    EXPECT_TRUE(inCloud("FelgrimGuideAccount.xml", kGeneric));
    // The file is watched again, but its own write posts nothing.
    EXPECT_TRUE(syncer->isListenerRunning());
    EXPECT_TRUE(syncer->fileWatcher()->watchedPaths().contains(fixture.account(kLua)));
    spinFor(4s);
    EXPECT_TRUE(puts(start).isEmpty());
    // A later change of the game is posted again.
    ASSERT_TRUE(AddOnFixture::writeFile(fixture.account(kLua), "FelgrimGuideDB = { local = true }\n"));
    EXPECT_TRUE(spinUntil([&] {
        for (const Logged &put : puts(start))
            if (put.name == "FelgrimGuideSettings.xml")
                return put.data == base64("FelgrimGuideDB = { local = true }\n");
        return false;
    }, 20s));
}

TEST_F(AddOnSyncCloud, APulledAccountNameThatClimbsOutIsRefused)
{
    signIn();
    putInCloud("FelgrimGuideAccount.xml", kGeneric, base64("../../x"));
    const QString climbing = QStringLiteral(R"(C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\../../x\FelgrimGuide)");
    putInCloud("FelgrimGuideTick.xml", climbing, base64("1"));
    putInCloud("FelgrimGuideSettings.xml", climbing, base64("pwned\n"));
    // Everything below the fixture's root: the game folder as it was, and
    // nowhere a file or folder "x".
    const auto tree = [&] {
        QStringList entries;
        QDirIterator it(fixture.root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            if (entry.startsWith(fixture.game()) || QFileInfo(entry).fileName() == u"x")
                entries << entry;
        }
        entries.sort();
        return entries;
    };
    const QStringList before = tree();
    connect(275);
    const qsizetype start = mark();
    pull->runPullAddOnDataFromServer();
    ASSERT_TRUE(spinUntil([&] { return !pull->isAddOnPullRunning(); }));
    spinFor(1s);
    // The account item names no kept account: no further lists are asked for.
    EXPECT_EQ(routed(start, {QStringLiteral("/1/settingslist/get")}).size(), 1);
    EXPECT_FALSE(localGuide().contains("AddOn-SyncAccountName"));
    EXPECT_EQ(tree(), before);
}

TEST_F(AddOnSyncCloud, TheCarryOverMovesTheOlderAddOnsSettingsAndCleansUp)
{
    syncer->addPathToArray(fixture.package(QStringLiteral("1.2.0")));
    ASSERT_TRUE(syncer->unzipDownloadedFiles());
    for (const char *folder : {"FelgrimOld", "FelgrimOld_Options", "Other"})
        ASSERT_TRUE(AddOnFixture::writeFile(fixture.addOns(QString::fromUtf8(folder) + "/a.lua"), "x"));
    signIn();
    putInCloud("FelgrimOldAccount.xml", kOldGeneric, base64("Hero"));
    putInCloud("FelgrimOldTick.xml", kOldSpecific, base64("1"));
    putInCloud("FelgrimOldSettings.xml", kOldSpecific, base64("FelgrimOldDB = {}\n"));
    connect(300);
    const qsizetype start = mark();
    pull->runPullAddOnDataFromServer();
    ASSERT_TRUE(spinUntil([&] { return !QFileInfo::exists(fixture.addOns("FelgrimOld")); }));
    ASSERT_TRUE(spinUntil([&] { return syncer->toMigrateAddOns().isEmpty(); }));
    QStringList lists;
    for (const Logged &request : routed(start, {QStringLiteral("/1/settingslist/get")}))
        lists << request.name + " " + request.path;
    // The account item first, then its step's five queries, which reach the
    // server over parallel connections in any order.
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_EQ(lists.takeFirst(), "FelgrimOldAccount.xml " + kOldGeneric);
    QStringList step {"FelgrimOldTick.xml " + kOldGeneric, "FelgrimOldSettings.xml " + kOldGeneric,
                      "FelgrimOldTick.xml %" + kOldSpecific, "FelgrimOldSettings.xml %" + kOldSpecific,
                      "END %" + kOldSpecific};
    lists.sort();
    step.sort();
    EXPECT_EQ(lists, step);
    // The replacing add-on has the older one's account and choice, and is installed.
    EXPECT_EQ(localGuide().value("AddOn-SyncAccountName"), "Hero");
    EXPECT_EQ(localGuide().value("AddOn-CheckBox").toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(fixture.addOns(QStringLiteral("FelgrimGuide/FelgrimGuide.toc"))));
    EXPECT_EQ(AddOnFixture::readFile(fixture.account("SavedVariables/FelgrimOld.lua")), "FelgrimOldDB = {}\n");
    EXPECT_FALSE(QFileInfo::exists(fixture.addOns("FelgrimOld_Options")));
    EXPECT_TRUE(QFileInfo::exists(fixture.addOns("Other/a.lua")));
}

} // namespace
} // namespace QvAddOnSyncCloudTests
