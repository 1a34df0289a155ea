// The updater's download, installation, cancellation and new-device
// notices on the device tiles, over the fixture plug-in folder: Velox is
// taken out before the start and copied back in before its installation
// finishes, as the updater would.
#include "apps/configurator/app/tests/PluginHostTestFixture.h"

#include "apps/configurator/app/QvUpdaterDirectPoster.h"
#include "apps/configurator/app/QvUpdaterIdentity.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "apps/configurator/sdk/QvConfiguratorPluginController.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>

namespace {

using namespace QvProductSelectorKeys;

QVariantMap download(int pid, qint64 done, qint64 total, bool finished = false, const char *name = "VELOX MOUSE")
{
    QVariantMap entry {{"PELLUX_TOTAL_BYTES_TO_DOWNLOAD", total}, {"PELLUX_TOTAL_BYTES_DOWNLOADED", done},
                       {"PELLUX_DOWNLOAD_PID", pid},         {"PELLUX_IS_FINISH_DOWNLOADING", finished},
                       {"PELLUX_DOWNLOAD_EDITION_ID", 0}};
    if (name)
        entry.insert("PELLUX_DOWNLOAD_PRODUCT_NAME", name);
    return {{"PELLUX_DOWNLOAD_UPDATE_ARRAY", QVariantList {entry}}};
}

QVariantMap installNotice(int pid, qint64 done, qint64 total, bool finished, int edition = 0)
{
    const QVariantMap entry {{"PELLUX_NUMBER_OF_COMPONENTS_TO_INSTALL", total},
                             {"PELLUX_NUMBER_OF_COMPONENTS_INSTALLED", done},
                             {"PELLUX_INSTALL_PID", pid},
                             {"PELLUX_INSTALL_EDITION_ID", edition},
                             {"PELLUX_IS_FINISH_INSTALLING", finished},
                             {"PELLUX_INSTALL_PRODUCT_NAME", "VELOX MOUSE"}};
    return {{"PELLUX_INSTALL_UPDATE_ARRAY", QVariantList {entry}}};
}

QVariantMap newDevice(int pid, bool withNeedsUpdate = true)
{
    QVariantMap notice {{"PELLUX_NEW_DEVICE_PID", pid},
                        {"PELLUX_NEW_DEVICE_PRODUCT_NAME", "NEW KEYPAD"},
                        {"PELLUX_NEW_DEVICE_TYPE", "Keypad"}};
    if (withNeedsUpdate)
        notice.insert("PELLUX_DEVICE_NEEDS_UPDATE", true);
    return notice;
}

class UpdateProgressTest : public PluginHostTest
{
protected:
    // The tile of the id (by value), or none.
    QvProductItemHolder *holder(const QString &pid)
    {
        for (QvProductItemHolder *candidate : strip().productSelectorView()->holders()) {
            if (QvProductSelectorViewController::getIntOfHexStr(candidate->itemInfo()->value(kPid).toString())
                == QvProductSelectorViewController::getIntOfHexStr(pid))
                return candidate;
        }
        return nullptr;
    }
    QString status(const QString &pid)
    {
        QvProductItemHolder *tile = holder(pid);
        const auto *layer = tile && tile->item() ? tile->item()->progressLabelLayer() : nullptr;
        return layer && layer->opacity > 0 ? layer->text : QString(); // a hidden label reads empty
    }
    // The bar's value and range.
    std::tuple<double, double, double> bar(const QString &pid)
    {
        QvProductItemHolder *tile = holder(pid);
        QvTileProgressIndicator *indicator = tile ? tile->updateProgressIndicator() : nullptr;
        if (!indicator)
            return {-1, -1, -1};
        return {indicator->doubleValue(), indicator->minValue(), indicator->maxValue()};
    }
    void keepGrab(const QString &name)
    {
        const QString folder = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QV_GRAB_DIR"));
        if (!folder.isEmpty())
            nib.window->grab().save(folder + u'/' + name);
    }

    // Velox is not installed when the configurator starts.
    void startWithoutVelox()
    {
        QDir(QvProductTileSource::pluginFolder() + QStringLiteral("/Velox")).removeRecursively();
        start();
        nib.window->show();
        pump();
    }
    void installVelox() { install(QStringLiteral(QV_FIXTURE_CONFIGURATOR_PLUGINS)); }
    int veloxEntries() const
    {
        int count = 0;
        for (const QVariant &entry : controller->productInstalledList())
            count += entry.toMap().value(kProductName).toString() == u"Velox";
        return count;
    }
};

TEST_F(UpdateProgressTest, ADownloadAddsAPlainTileAndShowsItsPercentages)
{
    startWithoutVelox();
    ASSERT_FALSE(strip().checkIfProductPIDHasBeenAdded("0x00A4"));
    controller->rcvListenDownloadUpdateData(download(164, 512, 1024));
    pump();
    ASSERT_TRUE(strip().checkIfProductPIDHasBeenAdded("0x00A4"));
    const QVariantMap tile = *holder("0x00A4")->itemInfo();
    EXPECT_EQ(tile.value(kPid).toString(), "0x00A4");
    EXPECT_EQ(tile.value(kItemName).toString(), "VELOX MOUSE");
    EXPECT_FALSE(tile.contains(kImageOn));
    EXPECT_FALSE(tile.contains(kImageOff));
    EXPECT_TRUE(nib.connectQuorvikDeviceLabel->isHidden());
    EXPECT_TRUE(waitFor([&] { return status("0x00A4") == u"Downloading 50%"; }));
    // The bar is shown once the strip has laid its tiles out.
    ASSERT_TRUE(waitFor([&] { return strip().hasLayoutProducts(); }));
    controller->rcvListenDownloadUpdateData(download(164, 512, 1024));
    EXPECT_TRUE(waitFor([&] { return bar("0x00A4") == std::make_tuple(512.0, 0.0, 1024.0); }));
    keepGrab("configurator-downloading.png");

    const struct
    {
        QVariantMap notice;
        QString status;
        std::tuple<double, double, double> bar;
    } steps[] = {
        {download(164, 1023, 1024), "Downloading 99%", {1023, 0, 1024}},
        {download(164, 0, 0), "Downloading 0%", {0, 0, 0}},
        {download(164, 1024, 1024, true), "Installing 0%", {0, 0, 5}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.status.toStdString());
        controller->rcvListenDownloadUpdateData(step.notice);
        EXPECT_TRUE(waitFor([&] { return status("0x00A4") == step.status; })) << status("0x00A4").toStdString();
        // The bar takes its value on the main queue.
        EXPECT_TRUE(waitFor([&] { return bar("0x00A4") == step.bar; }));
        EXPECT_EQ(bar("0x00A4"), step.bar);
    }
    keepGrab("configurator-installing.png");
    EXPECT_EQ(strip().productSelectorItems().size(), 1);
}

TEST_F(UpdateProgressTest, NoticesWithMissingKeysAreDroppedWhole)
{
    startWithoutVelox();
    controller->rcvListenDownloadUpdateData(download(164, 512, 1024, false, nullptr));
    controller->rcvListenDownloadUpdateData({{"PELLUX_DOWNLOAD_UPDATE_ARRAY", QVariantList {}}});
    controller->rcvListenDownloadUpdateData({});
    QVariantMap noTotal = download(164, 1, 2);
    QVariantMap entry = noTotal.value("PELLUX_DOWNLOAD_UPDATE_ARRAY").toList().first().toMap();
    entry.remove("PELLUX_TOTAL_BYTES_TO_DOWNLOAD");
    controller->rcvListenDownloadUpdateData({{"PELLUX_DOWNLOAD_UPDATE_ARRAY", QVariantList {entry}}});
    QVariantMap noCount = installNotice(0x04D2, 1, 2, true);
    entry = noCount.value("PELLUX_INSTALL_UPDATE_ARRAY").toList().first().toMap();
    entry.remove("PELLUX_NUMBER_OF_COMPONENTS_INSTALLED");
    controller->rcvListenInstallUpdateData({{"PELLUX_INSTALL_UPDATE_ARRAY", QVariantList {entry}}});
    controller->rcvNewPelluxDeviceConnected(newDevice(0x1001, /*withNeedsUpdate=*/false));
    pump();
    EXPECT_TRUE(strip().productSelectorItems().isEmpty());
    EXPECT_TRUE(controller->connectedDeviceIds().isEmpty());
    EXPECT_FALSE(controller->currentProductController());
}

TEST_F(UpdateProgressTest, AFinishedInstallationTakesTheProductInOnceAndShowsIt)
{
    startWithoutVelox();
    controller->rcvListenDownloadUpdateData(download(0x04D2, 10, 10, true));
    pump();
    // The installation runs: totals of 0 read 0 %.
    controller->rcvListenInstallUpdateData(installNotice(0x04D2, 0, 0, false));
    pump();
    EXPECT_EQ(status("0x04D2"), "Installing 0%");
    controller->rcvListenInstallUpdateData(installNotice(0x04D2, 1, 3, false));
    pump();
    EXPECT_EQ(status("0x04D2"), "Installing 33%");

    installVelox();
    controller->rcvListenInstallUpdateData(installNotice(0x04D2, 3, 3, true));
    pump();
    EXPECT_EQ(veloxEntries(), 1);
    EXPECT_EQ(controller->connectedDeviceIds(), QVariantList {qint64(0x04D2)});
    EXPECT_EQ(shownProduct(), "Velox");
    ASSERT_TRUE(controller->currentProductController());
    EXPECT_TRUE(QvFixturePluginLog::callsOf("Velox").contains("initializeProduct"));
    // The tile: the plug-in's pictures, chosen, no bar or status any more.
    const QVariantMap tile = *holder("0x04D2")->itemInfo();
    EXPECT_EQ(tile.value(kImageOn).toString(), bundle("Velox") + "/Contents/Resources/Velox_ON.png");
    EXPECT_EQ(tile.value(kImageOff).toString(), bundle("Velox") + "/Contents/Resources/Velox.png");
    EXPECT_TRUE(tile.value(kItemState).toBool());
    EXPECT_EQ(status("0x04D2"), QString());
    const QVariantMap kept = controller->connectedDevicesWithEdition().value("1234").toMap();
    EXPECT_TRUE(kept.contains(kHelpFile) && kept.value(kHelpFile).toString().isEmpty());
    EXPECT_EQ(kept.value(kItemName).toString(), "VELOX MOUSE");
    EXPECT_EQ(controller->connectedDevicesEditionDict().value("1234").toMap(),
              (QVariantMap {{"DeviceEdition", "0"}}));
    keepGrab("configurator-installed.png");

    // The same notice again (the updater repeats its last one): nothing is
    // listed twice.
    controller->rcvListenInstallUpdateData(installNotice(0x04D2, 3, 3, true));
    pump();
    EXPECT_EQ(veloxEntries(), 1);
    EXPECT_EQ(controller->connectedDeviceIds().size(), 1);
}

TEST_F(UpdateProgressTest, AnInstallationBesideAnotherShownDeviceKeepsThatDevice)
{
    startWithoutVelox();
    engineReports({kVantor});
    ASSERT_EQ(shownProduct(), "Vantor");
    QvConfiguratorPluginController *shown = controller->currentProductController();
    controller->rcvListenDownloadUpdateData(download(0x04D2, 10, 10, true));
    installVelox();
    controller->rcvListenInstallUpdateData(installNotice(0x04D2, 2, 2, true, 3));
    pump();
    EXPECT_EQ(controller->currentProductController(), shown);
    EXPECT_EQ(shownProduct(), "Vantor");
    EXPECT_EQ(controller->connectedDeviceIds(), (QVariantList {qint64(kVantor), qint64(kVelox)}));
    EXPECT_EQ(veloxEntries(), 1);
    EXPECT_EQ(controller->connectedDevicesEditionDict().value("1234").toMap(),
              (QVariantMap {{"DeviceEdition", "3"}}));
}

TEST_F(UpdateProgressTest, CancellationsRemoveTheTilesThatExist)
{
    startWithoutVelox();
    controller->rcvNewPelluxDeviceConnected(newDevice(0x1001));
    controller->rcvNewPelluxDeviceConnected(newDevice(0x1002));
    controller->rcvNewPelluxDeviceConnected(newDevice(0x1002)); // one tile per id
    pump();
    QStringList pids;
    for (const QvTileInfo &tile : strip().productSelectorItems())
        pids.append(tile->value(kPid).toString());
    ASSERT_EQ(pids, (QStringList {"0x001001", "0x001002"}));
    const QVariantMap tile = *holder("0x1001")->itemInfo();
    EXPECT_EQ(tile.value(kPid).toString(), "0x001001");
    EXPECT_TRUE(tile.value(kNeedsUpdate).toBool());
    EXPECT_TRUE(tile.value(kIsUpdating).toBool());
    EXPECT_EQ(tile.value(kNewDeviceType).toString(), "Keypad");
    EXPECT_EQ(tile.value(kItemName).toString(), "NEW KEYPAD");
    // Each tile offers the installation of its device's support.
    clock.advance(std::chrono::milliseconds(kUpdateButtonDelayMs));
    pump();
    EXPECT_TRUE(holder("0x1001")->updateButtonIsInView());
    EXPECT_TRUE(holder("0x1002")->updateButtonIsInView());
    keepGrab("configurator-new-devices.png");

    controller->rcvDownloadCancelledNotification(
        {{"PELLUX_LIST_OF_CONNECTED_DEVICES", QVariantList {0x1001, 0x1003, 0x1002}}});
    pump();
    EXPECT_TRUE(strip().productSelectorItems().isEmpty());
}

// The notices come over the session bus (one of the test's own, so that
// tests side by side do not hear them); only the owner of the updater's
// name is heard.
class UpdateNoticeSenderTest : public UpdateProgressTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(privateBus.address().isEmpty()) << "no private session bus";
        qputenv("DBUS_SESSION_BUS_ADDRESS", privateBus.address().toUtf8());
        updaterBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notice-updater"));
        if (!updaterBus.isConnected())
            GTEST_SKIP() << "no session bus";
        busName = QStringLiteral("com.quorvikhub.test.NoticeUpdater%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(updaterBus.registerService(busName));
        identity = std::make_shared<QvUpdaterIdentity>(QDBusConnection::sessionBus(), busName);
    }
    void TearDown() override
    {
        identity.reset();
        updaterBus.unregisterService(busName);
        QDBusConnection::disconnectFromBus(QStringLiteral("notice-updater"));
    }
    // A notice on the bus from the connection given.
    static void post(QDBusConnection &bus, const QString &name, const QVariantMap &userInfo)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(qv::DistributedNotificationCenter::kDBusPath),
                                                         QLatin1String(qv::DistributedNotificationCenter::kDBusInterface),
                                                         QLatin1String(qv::DistributedNotificationCenter::kDBusSignal));
        signal << name << QString() << qv::PropertyList::toBinary(userInfo);
        ASSERT_TRUE(bus.send(signal));
    }

    enginetest::PrivateSessionBus privateBus;
    QDBusConnection updaterBus {QString()};
    QString busName;
    std::shared_ptr<QvUpdaterIdentity> identity;
};

TEST_F(UpdateNoticeSenderTest, OnlyTheUpdatersNoticesChangeTheTiles)
{
    QDir(QvProductTileSource::pluginFolder() + QStringLiteral("/Velox")).removeRecursively();
    MainViewController::Services services;
    services.updater = identity;
    make(std::move(services));
    controller->awakeFromNib();
    controller->rcvOperationFromUpdaterNotification(signIn(true), updaterBus.baseService());
    pump();
    ASSERT_TRUE(controller->hasUser());

    QDBusConnection own = QDBusConnection::sessionBus();
    post(own, "PELLUX_NEW_PELLUX_DEVICE_CONNECTED", newDevice(0x1001));
    post(own, "PELLUX_LISTEN_DOWNLOAD_UPDATE", download(164, 1, 2));
    spin(300);
    pump();
    EXPECT_TRUE(strip().productSelectorItems().isEmpty());

    post(updaterBus, "PELLUX_NEW_PELLUX_DEVICE_CONNECTED", newDevice(0x1001));
    post(updaterBus, "PELLUX_LISTEN_DOWNLOAD_UPDATE", download(164, 1, 2));
    EXPECT_TRUE(waitFor([&] { return strip().productSelectorItems().size() == 2; }));
    pump();
    EXPECT_EQ(status("0x00A4"), "Downloading 50%");
}

// End to end with the scripted updater on a bus of the test's own: its
// sign-in answer, its notices, and the plug-in it installs before saying so.
TEST_F(UpdateProgressTest, TheUpdaterPeersNoticesInstallAndShowAPlugIn)
{
    enginetest::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "no private session bus";
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    QDir(QvProductTileSource::pluginFolder() + QStringLiteral("/Velox")).removeRecursively();
    QProcess peer;
    ASSERT_TRUE(enginetest::startOnBus(peer, QStringLiteral(QV_UPDATER_PEER_PATH), bus.address()));
    QString lines;
    const auto peerSaid = [&](const QString &line) {
        return waitFor([&] {
            lines += QString::fromUtf8(peer.readAllStandardOutput());
            return lines.contains(line);
        }, 10000);
    };
    const auto tell = [&](const QByteArray &command, const QString &answer) {
        peer.write(command + '\n');
        return peerSaid(answer);
    };
    const auto json = [](const QVariantMap &map) {
        return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
    };
    ASSERT_TRUE(peerSaid("ready"));

    auto updater = std::make_shared<QvUpdaterIdentity>();
    MainViewController::Services services;
    services.updater = updater;
    services.poster = std::make_shared<QvUpdaterDirectPoster>(updater);
    make(std::move(services));
    controller->awakeFromNib();
    nib.window->show();
    ASSERT_TRUE(waitFor([&] { return controller->hasUser(); }, 10000));

    ASSERT_TRUE(tell("post PELLUX_LISTEN_DOWNLOAD_UPDATE " + json(download(kVelox, 512, 1024)),
                     "posted PELLUX_LISTEN_DOWNLOAD_UPDATE"));
    EXPECT_TRUE(waitFor([&] { return status("0x04D2") == u"Downloading 50%"; }));
    ASSERT_TRUE(tell("install " + QFile::encodeName(QStringLiteral(QV_FIXTURE_CONFIGURATOR_PLUGINS)), "installed"));
    ASSERT_TRUE(tell("post PELLUX_LISTEN_INSTALL_UPDATE " + json(installNotice(kVelox, 2, 2, true)),
                     "posted PELLUX_LISTEN_INSTALL_UPDATE"));
    EXPECT_TRUE(waitFor([&] { return shownProduct() == u"Velox"; }));
    EXPECT_EQ(veloxEntries(), 1);
    EXPECT_TRUE(controller->isDeviceConnectedWithPID(kVelox));
    pump();
    keepGrab("configurator-peer-installed.png");
    controller.reset();
    enginetest::stopProcess(peer);
}

} // namespace
