// The main controller as the device detector's delegate: device queries and
// the offline restore at arrivals; the notice, the cancelled download and the
// plug-out report at removals; nothing during a firmware update.
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "Common/QvVendorID.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace QvDeviceArrivalTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

const QString kProductID = QStringLiteral("Device Product ID");
constexpr int kDeviceInfoOperation = 4;
constexpr int kPluginOperation = 19;
constexpr int kPlugoutOperation = 20;

class UpdaterDeviceArrival : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.delegate->applicationDidFinishLaunching();
        ASSERT_NE(rig.core, nullptr);
        core()._isLogin = true;
        core()._userID = QStringLiteral("u1");
        core()._loginToken = QStringLiteral("tok");
        rig.journal->clear();
    }
    QvUpdaterMainController &core() { return *rig.core; }
    QList<QvRecordingCloudClient::Request> requestsOf(int operation) const
    {
        QList<QvRecordingCloudClient::Request> out;
        for (const auto &request : rig.cloud->requests)
            if (request.operation == operation)
                out.append(request);
        return out;
    }
    static QVariantMap entry(int pid, const char *name)
    {
        return {{kProductID, pid}, {QStringLiteral("Device String"), QString::fromLatin1(name)}};
    }

    UpdaterControllerRig rig;
};

TEST_F(UpdaterDeviceArrival, OneDeviceLoadsItsDataAndIsQueried)
{
    core().deviceFoundForPID(60);
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.journal->count(QStringLiteral("loadLocalDataForPID 60")), 1);
    const auto queries = requestsOf(kDeviceInfoOperation);
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(queries[0].data.value(QStringLiteral("60")).toMap().value(QStringLiteral("PID")).toString(), "60");
}

TEST_F(UpdaterDeviceArrival, SeveralDevicesAreQueriedEachWithItsEntry)
{
    core().deviceFound({entry(60, "Mirrel"), entry(61, "Skarn Torrin V2")});
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(requestsOf(kDeviceInfoOperation).size(), 2);
    EXPECT_EQ(rig.journal->count(QStringLiteral("loadLocalDataForPID 60")), 0);
}

TEST_F(UpdaterDeviceArrival, OfflineSettingsComeBackOnlyWhenOfflineOrInOfflineMode)
{
    rig.sync->offlineSettings = {60};
    core()._isOnline = true;
    core().deviceFoundForPID(60);
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.journal->count(QStringLiteral("backOfflineToAllSettings 60")), 0);
    EXPECT_EQ(requestsOf(kDeviceInfoOperation).size(), 1);
    core()._isOnline = false;
    core().deviceFoundForPID(60);
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.journal->count(QStringLiteral("backOfflineToAllSettings 60")), 1);
    EXPECT_EQ(requestsOf(kDeviceInfoOperation).size(), 1); // no query while offline
}

TEST_F(UpdaterDeviceArrival, ARemovalPostsTheNoticeCancelsTheDownloadAndReportsThePlugOut)
{
    rig.sync->products = {QVariantMap {{kProductID, 60}, {QStringLiteral("Device String"), "Mirrel"}}};
    core()._supportedDevices = {61, 60};
    // Two workers of the product: only the first is looked at.
    auto &workers = const_cast<std::vector<std::unique_ptr<QvSyncService>> &>(core().syncServices());
    for (int i = 0; i < 2; ++i) {
        auto worker = std::make_unique<QvRecordingSyncService>(rig.journal, i);
        worker->set_pid(60);
        worker->downloading = true;
        workers.push_back(std::move(worker));
    }
    rig.journal->clear();

    core().informDeviceRemovalClient(entry(60, "Mirrel"));
    UpdaterControllerRig::drainMainQueue();

    ASSERT_EQ(rig.channel->disconnected.size(), 1);
    EXPECT_EQ(rig.channel->disconnected[0],
              (QVariantMap {{"PELLUX_NEW_DEVICE_PRODUCT_NAME", "Mirrel"},
                            {"PELLUX_NEW_DEVICE_PID", 60},
                            {"PELLUX_DEVICE_NEEDS_UPDATE", true}}));
    EXPECT_EQ(rig.journal->count(QStringLiteral("worker 0 cancelDownload 0")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("worker 1 cancelDownload 0")), 0);
    EXPECT_EQ(rig.journal->count(QStringLiteral("removeDeviceFWInList Mirrel")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("removePIDinArray 60")), 1);
    EXPECT_EQ(core()._supportedDevices, QVariantList {61});
    const auto reports = requestsOf(kPlugoutOperation);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].data.value("PID").toString(), "60");
    EXPECT_EQ(reports[0].data.value("SN").toString(), "PM0000000000000");
    EXPECT_EQ(reports[0].data.value("VID").toString(), QString::number(QvVendorID::value()));
    // The cancelled download is before the report in the journal.
    EXPECT_LT(rig.journal->indexOf(QStringLiteral("worker 0 cancelDownload 0")),
              rig.journal->indexOf(QStringLiteral("removePIDinArray 60")));
}

TEST_F(UpdaterDeviceArrival, AStoredSerialNumberGoesIntoThePlugOutReport)
{
    rig.sync->products = {QVariantMap {
        {kProductID, 61}, {QStringLiteral("Device String"), "Skarn"}, {"Device Serial Number", "SER-61"}}};
    core().informDeviceRemovalClient(entry(61, "Skarn"));
    UpdaterControllerRig::drainMainQueue();
    const auto reports = requestsOf(kPlugoutOperation);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].data.value("SN").toString(), "SER-61");
}

TEST_F(UpdaterDeviceArrival, AnUnrecordedDeviceIsAnnouncedButNotReported)
{
    core().informDeviceRemovalClient(entry(62, "Unknown"));
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.channel->disconnected.size(), 1);
    EXPECT_TRUE(requestsOf(kPlugoutOperation).isEmpty());
}

TEST_F(UpdaterDeviceArrival, DuringAFirmwareUpdateArrivalsAndRemovalsChangeNothing)
{
    rig.sync->products = {QVariantMap {{kProductID, 60}, {QStringLiteral("Device String"), "Mirrel"}}};
    core()._isUpdatingFW = true;
    core().deviceFoundForPID(60);
    core().deviceFound({entry(60, "Mirrel"), entry(61, "Skarn")});
    core().informDeviceRemovalClient(entry(60, "Mirrel"));
    UpdaterControllerRig::drainMainQueue();
    EXPECT_TRUE(rig.cloud->requests.isEmpty());
    EXPECT_TRUE(rig.channel->disconnected.isEmpty());
    EXPECT_TRUE(rig.journal->lines().isEmpty());
}

TEST_F(UpdaterDeviceArrival, PlugInReportsGoOutOneByOneWithThePidAsText)
{
    core().QvUpdaterMainController::createDevicePluginPost(
        {QVariantMap {{"PID", 60}, {"SN", "A1"}, {"VID", "7550"}}, QVariantMap {{"PID", 61}, {"SN", "B2"}, {"VID", "7550"}}});
    UpdaterControllerRig::drainMainQueue();
    const auto reports = requestsOf(kPluginOperation);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].data.value("PID").toString(), "60");
    EXPECT_EQ(reports[1].data.value("SN").toString(), "B2");
}

TEST_F(UpdaterDeviceArrival, ProductsWithoutTheirConfiguratorPlugInAreQueried)
{
    const QString plugIns = qv::Paths::userApplicationSupport() + QStringLiteral("/Quorvik/PlugIns");
    ASSERT_TRUE(QDir().mkpath(plugIns + QStringLiteral("/DulmarPro/DulmarProConfigurator.bundle")));
    rig.device->connected = {entry(120, "Dulmar Pro"), entry(64, "Skarn Torrin V2")};
    rig.sync->products = {entry(70, "Halvor V2"), QVariantMap {{kProductID, 71}}};
    core().startDeviceDetection();
    core().checkForPluginAvailability();
    UpdaterControllerRig::drainMainQueue();
    QStringList asked;
    for (const auto &request : requestsOf(kDeviceInfoOperation))
        asked << request.data.value(QStringLiteral("PID")).toString();
    asked.sort();
    EXPECT_EQ(asked, (QStringList {"64", "70"}));
    QDir(plugIns).removeRecursively();
}

TEST_F(UpdaterDeviceArrival, AnEditionCountsAsInstalledWhenItsResourcesAreThere)
{
    EXPECT_TRUE(core().isEditionInstalledForPID("9999", "3")); // unknown product
    rig.devices.addDeviceInfo({{"pid", 64}, {"name", "Skarn Torrin"}, {"intname", "Skarn Torrin"}});
    EXPECT_FALSE(core().isEditionInstalledForPID("64", " 3 "));
    const QString resources =
        qv::Paths::userApplicationSupport() + QStringLiteral("/Quorvik/PlugIns/SkarnTorrin/Resources/3");
    ASSERT_TRUE(QDir().mkpath(resources));
    QFile info(resources + QStringLiteral("/Info.plist"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.close();
    EXPECT_TRUE(core().isEditionInstalledForPID("64", " 3 "));
    EXPECT_FALSE(core().isEditionInstalledForPID("64", "../../SkarnTorrin/Resources/3"));
    QDir(resources).removeRecursively();
}

TEST_F(UpdaterDeviceArrival, ProductsTheDriverDoesNotCoverBecomeNewDevices)
{
    const QString bundle = qv::Paths::resources() + QStringLiteral("/QuorvikHid.plist");
    ASSERT_TRUE(qv::Paths::ensureFolder(qv::Paths::resources()));
    ASSERT_TRUE(qv::PropertyList::writeFile(
        bundle, QVariantMap {{"IOKitPersonalities", QVariantList {QVariantMap {{"idProduct", 64}}}}},
        qv::PlistFormat::Xml));
    // 5 matches by letters, 52 skips the check, 64 is covered.
    core()._supportedDevices = {5, 52, 64};
    core()._callSyncGet = 1;
    core()._addedSrvcObjs = 1;
    const QVariantMap offered {{"QuorvikHid", QVariantMap {{"Version", "2"}}}};
    core().QvUpdaterMainController::checkProductIDPersonalities(QStringLiteral("Quorvik Orrin-RGB 2"), offered, 0);
    EXPECT_EQ(rig.journal->count(QStringLiteral("addNewDeviceUpdate 5")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("addNewDeviceUpdate 52")), 0);
    EXPECT_EQ(rig.journal->count(QStringLiteral("addNewDeviceUpdate 64")), 0);
    EXPECT_EQ(rig.journal->count(QStringLiteral("pullFirstInstallationComponents 0")), 0);
    EXPECT_EQ(core()._callSyncGet, 0);
    EXPECT_EQ(core()._unregisteredDevices.value("PELLUX_NEW_DEVICE_PID").toInt(), 5);
    EXPECT_EQ(core()._unregisteredDevices.value("PELLUX_NEW_DEVICE_TYPE").toString(), "mouse");
    EXPECT_EQ(core()._unregisteredDevices.value("PELLUX_DEVICE_TO_UPDATE_DICT").toMap(), offered);

    // Everything covered: the components download through the worker.
    core()._supportedDevices = {64};
    core().QvUpdaterMainController::checkProductIDPersonalities(QStringLiteral("Quorvik Skarn Torrin V2"), offered, 2);
    EXPECT_EQ(rig.journal->count(QStringLiteral("pullFirstInstallationComponents 2")), 1);
    QFile::remove(bundle);
}

} // namespace
} // namespace QvDeviceArrivalTests
