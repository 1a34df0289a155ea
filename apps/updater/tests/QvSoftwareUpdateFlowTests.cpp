// The software update flow on the main controller over the recording fakes
// and fake flashers: the selection, firmware entries one at a time before
// the software, the run flags, the ends of the suite and device
// installations, and the configuration store kept with its backup.
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "apps/updater/Components/QvInstallSWUpdateService.h"
#include "apps/updater/Components/QvInstallerService.h"
#include "apps/updater/Components/QvSWUpdateService.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/UpdateWindows/QvProductUpdaterController.h"
#include "apps/updater/UpdateWindows/QvUpdateSignalKeys.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace QvSoftwareUpdateFlowTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;
namespace keys = qv::updater::updatesignal;

const QString kArray = QStringLiteral("PELLUX_NEW_UPDATE_ARRAY");

QVariantMap component(const QString &name, const QString &size, bool reboot = false)
{
    QVariantMap record {{QStringLiteral("Name"), name},
                        {QStringLiteral("DownloadURL"), QStringLiteral("https://127.0.0.1:9/%1.pkg").arg(name)},
                        {QStringLiteral("FileSize"), size},
                        {QStringLiteral("Version"), QStringLiteral("2.0.0")}};
    if (reboot)
        record.insert(QStringLiteral("RebootRequired"), true);
    return record;
}

QVariantMap softwareGroup(const QString &name, const QVariantList &components)
{
    QVariantMap byName;
    for (const QVariant &value : components)
        byName.insert(value.toMap().value(QStringLiteral("Name")).toString(), value);
    return {{QStringLiteral("Name"), name},
            {QStringLiteral("Version"), QStringLiteral("1.0")},
            {QStringLiteral("PELLUX_NEW_UPDATE_LATEST_VERSION"), QStringLiteral("2.0")},
            {QStringLiteral("PELLUX_NEW_UPDATE_FLAG"), true},
            {QStringLiteral("component"), byName}};
}

QVariantMap firmwareGroup(const QString &product, int productId)
{
    return {{QStringLiteral("Name"), product + QStringLiteral(" Firmware")},
            {QStringLiteral("ProductID"), QString::number(productId)},
            {QStringLiteral("Version"), QStringLiteral("1.0")},
            {QStringLiteral("PELLUX_NEW_UPDATE_LATEST_VERSION"), QStringLiteral("1.1")},
            {QStringLiteral("PELLUX_NEW_UPDATE_FLAG"), true}};
}

class QvSoftwareUpdateFlowTests : public ::testing::Test
{
protected:
    QvSoftwareUpdateFlowTests()
        : rig(UpdaterControllerRig::plain())
    {
        _savedAppSupport = qgetenv("QV_APP_SUPPORT_DIR");
        qputenv("QV_APP_SUPPORT_DIR", QFile::encodeName(rig.root.path() + QStringLiteral("/appsupport")));
        qv::NotificationCenter::defaultCenter().addObserver(
            QLatin1String(constants::kSignalsFromMainDelegate),
            [this](const qv::Notification &notification) { received.append(notification.userInfo); }, {}, this);
        *rig.conexantProducts = {97};
        rig.delegate->applicationDidFinishLaunching();
    }
    ~QvSoftwareUpdateFlowTests() override
    {
        qv::NotificationCenter::defaultCenter().removeObservers(this);
        if (_savedAppSupport.isNull())
            qunsetenv("QV_APP_SUPPORT_DIR");
        else
            qputenv("QV_APP_SUPPORT_DIR", _savedAppSupport);
    }

    QvUpdaterMainController &controller() { return *rig.core; }

    void writeFirmwareList(const QVariantMap &list)
    {
        const QString folder = qv::Paths::userApplicationSupport() + QStringLiteral("/Quorvik/.Extras/QvFW");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(qv::PropertyList::writeFile(folder + QStringLiteral("/QvFwMgr.plist"), list,
                                                qv::PlistFormat::Xml));
    }

    // The signals of one command, in order.
    [[nodiscard]] QList<QVariantMap> signalsOf(int command) const
    {
        QList<QVariantMap> out;
        for (const QVariantMap &signal : received)
            if (signal.value(QLatin1String(constants::kCommandKey)).toInt() == command)
                out.append(signal);
        return out;
    }

    UpdaterControllerRig rig;
    QList<QVariantMap> received;

private:
    QByteArray _savedAppSupport;
};

TEST_F(QvSoftwareUpdateFlowTests, FirmwareEntriesGoOneAtATimeAndThenTheSoftware)
{
    rig.components->offered = {
        {QStringLiteral("Quorvik Carrow Firmware"), firmwareGroup(QStringLiteral("Quorvik Carrow"), 64)},
        {QStringLiteral("Quorvik Tolvane Firmware"), firmwareGroup(QStringLiteral("Quorvik Tolvane"), 97)},
        {QStringLiteral("Quorvik Velmora"),
         softwareGroup(QStringLiteral("Quorvik Velmora"), {component(QStringLiteral("QuorvikVelmora"), "100")})}};
    writeFirmwareList({{QStringLiteral("64"), QVariantMap {{QStringLiteral("ProductName"), QStringLiteral("Quorvik Carrow")}}},
                       {QStringLiteral("97"), QVariantMap {{QStringLiteral("ProductName"), QStringLiteral("Quorvik Tolvane")}}}});
    controller().installAllUpdatesActionFromConfigurator();
    EXPECT_EQ(rig.journal->count(QStringLiteral("sheath turnToBootloader 64 0")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("sheath set_productName Quorvik Carrow")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("sheath set_isConnected 1")), 1);
    EXPECT_TRUE(controller()._isUpdatingFW);
    EXPECT_EQ(controller()._userUpdateInformation.value(kArray).toList().size(), 2);
    EXPECT_EQ(controller().swUpdateService(), nullptr);
    EXPECT_TRUE(signalsOf(10).isEmpty());

    // The firmware window's end (action 21) runs the launcher again.
    rig.delegate->actionFromUI(21, {});
    EXPECT_EQ(rig.journal->count(QStringLiteral("sheath turnToBootloader 97 0")), 0);
    EXPECT_EQ(controller()._userUpdateInformation.value(kArray).toList().size(), 1);
    EXPECT_EQ(controller().swUpdateService(), nullptr);
    EXPECT_TRUE(signalsOf(10).isEmpty());

    rig.delegate->actionFromUI(21, {});
    ASSERT_NE(controller().swUpdateService(), nullptr);
    EXPECT_TRUE(controller().swUpdateService()->downloading());
    ASSERT_EQ(signalsOf(10).size(), 1);
    const QVariantMap started = signalsOf(10).first();
    EXPECT_EQ(started.value(QLatin1String(keys::kTotalBytes)).toInt(), 100);
    EXPECT_EQ(started.value(QLatin1String(keys::kDownloadedBytes)).toInt(), 0);
    EXPECT_FALSE(started.value(QLatin1String(keys::kDownloadFlag)).toBool());
    EXPECT_EQ(controller()._upgradedComponent,
              (QStringList {QStringLiteral("Quorvik Carrow Firmware"), QStringLiteral("Quorvik Tolvane Firmware"),
                            QStringLiteral("Quorvik Velmora")}));
}

TEST_F(QvSoftwareUpdateFlowTests, AConexantHeadsetStartsItsFlashingAtOnce)
{
    rig.components->offered = {
        {QStringLiteral("Quorvik Tolvane Firmware"), firmwareGroup(QStringLiteral("Quorvik Tolvane"), 97)}};
    writeFirmwareList({{QStringLiteral("97"), QVariantMap {{QStringLiteral("ProductName"), QStringLiteral("Quorvik Tolvane")}}}});
    controller().installAllUpdatesActionFromConfigurator();
    EXPECT_EQ(controller()._forceFlashProductID, 97);
    EXPECT_EQ(controller()._forceFlashProductName, QStringLiteral("Quorvik Tolvane"));
    EXPECT_FALSE(controller()._forceFlashFW);
    EXPECT_TRUE(controller()._isUpdatingFW);
    EXPECT_EQ(rig.journal->count(QStringLiteral("sheath turnToBootloader 97 0")), 0);
}

TEST_F(QvSoftwareUpdateFlowTests, TheComponentsSetTheRunFlagsAndTheByteTotal)
{
    struct Case
    {
        const char *name;
        QVariantList components;
        bool restart;
        bool store;
        bool driver;
        quint64 bytes;
    };
    const Case cases[] = {
        {"the HID driver", {component(QStringLiteral("QuorvikHid"), "10")}, true, false, true, 10},
        {"a component asking a restart",
         {component(QStringLiteral("QuorvikVelmora"), "20", true), component(QStringLiteral("Extra"), "5")},
         true, false, false, 25},
        {"the store component", {component(QStringLiteral("QvCoreStorage"), "30")}, true, true, false, 30},
        {"a plain component", {component(QStringLiteral("QuorvikVelmora"), "40")}, false, false, false, 40},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        rig.components->offered = {{QStringLiteral("Quorvik Velmora"),
                                    softwareGroup(QStringLiteral("Quorvik Velmora"), row.components)}};
        controller()._userUpdateInformation = {
            {kArray, QVariantList {QVariantMap {{QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_NAME"),
                                                 QStringLiteral("Quorvik Velmora")},
                                                {QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_FLAG"), 1}}}}};
        controller()._isRestartRequired = controller()._isDataStoreDeleteRequired = true;
        QVariantList downloads;
        quint64 bytes = 0;
        bool firmware = true;
        EXPECT_TRUE(controller().isFWAvailable(downloads, bytes, firmware).isEmpty());
        EXPECT_FALSE(firmware);
        EXPECT_EQ(controller()._isRestartRequired, row.restart);
        EXPECT_EQ(controller()._isDataStoreDeleteRequired, row.store);
        EXPECT_EQ(controller()._isKextDeleteRequired, row.driver);
        EXPECT_EQ(bytes, row.bytes);
        EXPECT_EQ(downloads.size(), row.components.size());
        for (const QVariant &download : downloads)
            EXPECT_TRUE(download.toMap().value(QStringLiteral("DownloadURL")).toString().startsWith("https://"));
    }
}

TEST_F(QvSoftwareUpdateFlowTests, NothingToDownloadEndsAtOnceAndNothingOfferedDoesNothing)
{
    controller().installAllUpdatesActionFromConfigurator();
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(controller()._userUpdateInformation.isEmpty());

    rig.components->offered = {
        {QStringLiteral("Quorvik Velmora"), softwareGroup(QStringLiteral("Quorvik Velmora"), {})}};
    controller().installAllUpdatesActionFromConfigurator();
    ASSERT_EQ(signalsOf(10).size(), 1);
    const QVariantMap end = signalsOf(10).first();
    EXPECT_TRUE(end.value(QLatin1String(keys::kInstallFlag)).toBool());
    EXPECT_EQ(end.value(QLatin1String(keys::kComponentsToInstall)).toInt(), 0);
    EXPECT_FALSE(end.value(QLatin1String(keys::kRestartRequired)).toBool());
    const QVariantList entries = controller()._userUpdateInformation.value(kArray).toList();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().toMap().value(QStringLiteral("PELLUX_NEW_UPDATE_CHANGE_LOG")),
              QStringLiteral("THIS IS AN UPDATE FOR Quorvik Velmora"));
}

TEST_F(QvSoftwareUpdateFlowTests, AStoreUpdateKeepsTheStoreWithABackupAndAsksForARestart)
{
    const QString store = QvUpdaterMainController::dataStorePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    {
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's settings");
    }
    rig.components->offered = {{QStringLiteral("Quorvik Velmora"),
                                softwareGroup(QStringLiteral("Quorvik Velmora"),
                                              {component(QStringLiteral("QvCoreStorage"), "30")})}};
    controller().installAllUpdatesActionFromConfigurator();
    ASSERT_NE(controller().installSWUpdateService(), nullptr);
    // The downloads end with nothing to install: the installer then reports
    // the update installed.
    controller().performInstallationForSWUpdates({}, 0);
    UpdaterControllerRig::drainMainQueue();

    EXPECT_TRUE(QFileInfo::exists(store));
    QFile backup(QvUpdaterMainController::dataStoreBackupPath());
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), QByteArray("the user's settings"));
    const QList<QVariantMap> reports = signalsOf(10);
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_TRUE(reports.last().value(QLatin1String(keys::kInstallFlag)).toBool());
    EXPECT_TRUE(reports.last().value(QLatin1String(keys::kRestartRequired)).toBool());
    EXPECT_TRUE(controller()._upgradedComponent.isEmpty());
    ASSERT_FALSE(rig.channel->installs.isEmpty());
    EXPECT_TRUE(rig.channel->installs.last().first().toMap().value(QStringLiteral("PELLUX_IS_FINISH_INSTALLING")).toBool());
}

TEST_F(QvSoftwareUpdateFlowTests, AFailedPackageEndsInUpdateFailed)
{
    rig.components->offered = {{QStringLiteral("Quorvik Velmora"),
                                softwareGroup(QStringLiteral("Quorvik Velmora"),
                                              {component(QStringLiteral("QuorvikVelmora"), "30")})}};
    controller().installAllUpdatesActionFromConfigurator();
    controller().performInstallationForSWUpdates({rig.root.path() + QStringLiteral("/missing.pkg")}, 0);
    UpdaterControllerRig::drainMainQueue();
    const QList<QVariantMap> reports = signalsOf(10);
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_TRUE(reports.last().value(QLatin1String(keys::kInstallFailed)).toBool());
    EXPECT_FALSE(controller()._upgradedComponent.contains(QStringLiteral("Quorvik Velmora")));

    QvProductUpdaterController window({});
    window.doUpdateAndAnimateProgressBarWithDetails(reports.last());
    EXPECT_EQ(window.mUpdatingTitle->text(), QLatin1String(QvProductUpdaterController::kFailedTitle));
}

TEST_F(QvSoftwareUpdateFlowTests, ANewDeviceStartsWithClearedRunFlags)
{
    struct Case
    {
        quint16 productId;
        bool restart;
    };
    const QVariantList downloads {QVariantMap {{QStringLiteral("Name"), QStringLiteral("QuorvikHid")},
                                               {QStringLiteral("DownloadURL"), QStringLiteral("https://127.0.0.1:9/h.pkg")}}};
    for (const Case row : {Case {52, false}, Case {64, true}}) {
        SCOPED_TRACE(row.productId);
        controller()._isDataStoreDeleteRequired = controller()._isRestartRequired = true;
        controller()._isKextDeleteRequired = true;
        controller().installNewDevicesActionFromConfigurator({{QStringLiteral("PELLUX_NEW_DEVICE_PID"), row.productId}});
        EXPECT_EQ(controller()._newDevicePendingUpdatePID, row.productId);
        controller().installNewDevicesUpdates(downloads, 10);
        EXPECT_FALSE(controller()._isDataStoreDeleteRequired);
        EXPECT_FALSE(controller()._isKextDeleteRequired);
        EXPECT_EQ(controller()._isRestartRequired, row.restart);
        ASSERT_NE(controller().swUpdateService(), nullptr);
        EXPECT_TRUE(controller().swUpdateService()->downloading());
    }
    EXPECT_EQ(rig.journal->count(QStringLiteral("set_newDeviceUpdatePending 1")), 2);
}

TEST_F(QvSoftwareUpdateFlowTests, TheDeviceInstallationEndsWithoutHoldingTheMainThread)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    controller()._isOnline = controller()._isLogin = true;
    controller().performInstallUpdates({rig.root.path() + QStringLiteral("/missing.pkg")}, 64,
                                       QStringLiteral("Quorvik Skarn"), 0);
    ASSERT_EQ(controller().installerServices().size(), 1u);
    EXPECT_EQ(signalsOf(5).size(), 1);
    // The per-device request waits two seconds on the clock.
    controller().informSuccessInstallationForPID(64, 0);
    EXPECT_EQ(signalsOf(6).size(), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("unzipDownloadedFiles")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("registerComponents")), 1);
    // The product request goes out as the cloud's device query.
    const auto deviceRequests = [this] {
        int count = 0;
        for (const auto &request : rig.cloud->requests)
            count += request.operation == 4 && request.subCode == 103 ? 1 : 0;
        return count;
    };
    const int before = deviceRequests();
    clock.advance(std::chrono::milliseconds(1900));
    qv::MainQueueTimer::waitUntilIdle();
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(deviceRequests(), before);
    clock.advance(std::chrono::milliseconds(200));
    qv::MainQueueTimer::waitUntilIdle();
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(deviceRequests(), before + 1);
}

} // namespace
} // namespace QvSoftwareUpdateFlowTests
