// The main window controller end to end: QvDeviceEngineSim with simulated
// devices, QvUpdaterPeer confirming a user and answering warranty status
// queries, the fixture plug-ins in the shared plug-in folder, each on a
// private session bus and a temporary root.
#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/QvMainWindowNib.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvTileAnimation.h"
#include "apps/configurator/app/QvUpdaterDirectPoster.h"
#include "apps/configurator/app/QvUpdaterIdentity.h"
#include "apps/configurator/app/Warranty/QvWarrantyNib.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewController.h"
#include "apps/configurator/app/tests/WarrantyNoticePoints.h"
#include "apps/configurator/sdk/QvConfiguratorPluginController.h"
#include "engine/core/EnginePortNames.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/messageport/MessagePortClient.h"
#include "testing/configurator-plugin/QvFixturePluginLog.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace QvProductSelectorKeys;

class ConfiguratorEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address().isEmpty()) << "no private session bus";
        // The controller's own bus connections go to the private bus too.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        ASSERT_TRUE(enginetest::copyFolder(QStringLiteral(QV_FIXTURE_CONFIGURATOR_PLUGINS), m_root.pluginsFolder()));
        QvTileAnimation::setEnabled(false);
        QvFixturePluginLog::clear();
        start(m_peer, QStringLiteral(QV_UPDATER_PEER_PATH));
        start(m_engine, QStringLiteral(QV_DEVICE_ENGINE_SIM_PATH));
        ASSERT_TRUE(porttest::spinUntil([] {
            return qv::MessagePortClient(QLatin1String(EnginePortNames::kEngine), 200ms).isValid();
        }, 30s)) << output().toStdString();
        // The first device is in the engine's list once its discovery posted it.
        bool discovered = false;
        auto &center = qv::DistributedNotificationCenter::defaultCenter();
        const auto observer = center.addObserver(QStringLiteral("Device Attached 1234"),
                                                 [&](const qv::Notification &) { discovered = true; });
        ASSERT_TRUE(command(firstDevice(), "attached 1234")) << output().toStdString();
        ASSERT_TRUE(until([&] { return discovered; })) << output().toStdString();
        center.removeObserver(observer);

        auto updater = std::make_shared<QvUpdaterIdentity>();
        MainViewController::Services services;
        services.updater = updater;
        services.poster = std::make_shared<QvUpdaterDirectPoster>(updater);
        services.engine = std::make_shared<QvUpdaterIdentity>(QDBusConnection::sessionBus(),
                                                              QLatin1String(EnginePortNames::kEngineBusName));
        services.terminate = [this] { ++m_terminated; };
        m_controller = std::make_unique<MainViewController>(m_nib, std::move(services));
        m_controller->awakeFromNib();
    }

    void TearDown() override
    {
        m_controller.reset();
        QvTileAnimation::setEnabled(true);
        for (QProcess *process : {&m_engine, &m_peer})
            enginetest::stopProcess(*process);
    }

    // The engine's console line of the device there from the start.
    virtual QString firstDevice() const { return QStringLiteral("attach 2500 0x04D2"); }

    void start(QProcess &process, const QString &program)
    {
        ASSERT_TRUE(enginetest::startOnBus(process, program, m_bus.address())) << program.toStdString();
    }

    QString output()
    {
        m_output += QString::fromUtf8(m_engine.readAllStandardError());
        return m_output;
    }

    bool command(const QString &line, const QString &answer)
    {
        m_engine.write((line + u'\n').toUtf8());
        return porttest::spinUntil([&] { return output().contains(answer); }, 20s);
    }

    // The peer's lines: the messages it received and its answers to commands.
    QString peerOutput()
    {
        m_peerOutput += QString::fromUtf8(m_peer.readAllStandardOutput());
        return m_peerOutput;
    }
    bool peerCommand(const QString &line, const QString &answer)
    {
        m_peer.write((line + u'\n').toUtf8());
        return porttest::spinUntil([&] { return peerOutput().contains(answer); }, 20s);
    }

    bool until(const std::function<bool()> &condition, std::chrono::milliseconds limit = 20s)
    {
        return porttest::spinUntil(condition, limit);
    }

    QvProductSelectorViewController &strip() { return *m_controller->productSelectorViewController(); }
    QString shownProduct() const
    {
        return m_controller->currentProductLoadedInfo().value(QStringLiteral("Product name")).toString();
    }
    bool pluginViewShown() const
    {
        QvConfiguratorPluginController *current = m_controller->currentProductController();
        QWidget *main = m_controller->mainView();
        return current && main && !main->isHidden() && current->view()->parentWidget() == main
               && !current->view()->isHidden();
    }
    bool tileSelected(const QString &pid)
    {
        for (const QvTileInfo &tile : strip().productSelectorItems()) {
            if (tile->value(kPid).toString().compare(pid, Qt::CaseInsensitive) == 0)
                return tile->value(kItemState).toBool();
        }
        return false;
    }
    void keepGrab(const QString &name)
    {
        const QString folder = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QV_GRAB_DIR"));
        if (!folder.isEmpty())
            m_nib.window->grab().save(folder + u'/' + name);
    }

    enginetest::EngineRoot m_root {/*withPlugins=*/false};
    enginetest::PrivateSessionBus m_bus;
    QProcess m_peer;
    QProcess m_engine;
    QString m_output;
    QString m_peerOutput;
    QvMainWindowNib m_nib;
    std::unique_ptr<MainViewController> m_controller;
    int m_terminated = 0;
};

TEST_F(ConfiguratorEngineTest, TilesAndPlugInsFollowTheEnginesDevices)
{
    // Sign-in, the engine's device list and the Velox plug-in's view.
    ASSERT_TRUE(until([&] { return m_controller->hasUser(); })) << output().toStdString();
    ASSERT_TRUE(until([&] { return pluginViewShown(); })) << output().toStdString();
    EXPECT_EQ(shownProduct(), "Velox");
    EXPECT_TRUE(strip().checkIfProductPIDHasBeenAdded("0x04D2"));
    EXPECT_TRUE(m_nib.loadSettingsProgressView->isHidden());
    EXPECT_TRUE(m_nib.connectQuorvikDeviceLabel->isHidden());
    keepGrab("configurator-velox.png");

    // The same notice from a process that does not own the engine's name.
    qv::DistributedNotificationCenter::defaultCenter().post(QStringLiteral("Device Attached 1235"));
    porttest::spinUntil([] { return false; }, 1s);
    EXPECT_FALSE(strip().checkIfProductPIDHasBeenAdded("0x04D3"));
    EXPECT_FALSE(m_controller->isDeviceConnectedWithPID(1235));

    // A second device from the engine's own discovery.
    ASSERT_TRUE(command("attach 2500 0x04D3", "attached 1235")) << output().toStdString();
    ASSERT_TRUE(until([&] { return strip().checkIfProductPIDHasBeenAdded("0x04D3"); })) << output().toStdString();
    EXPECT_EQ(shownProduct(), "Velox");
    keepGrab("configurator-two-tiles.png");

    // The shown device goes: its plug-in hears it, the other is shown.
    ASSERT_TRUE(command("remove 0x04D2", "removed 1234"));
    ASSERT_TRUE(until([&] { return QvFixturePluginLog::callsOf("Velox").contains("deviceIsDisconnected {}"); }))
        << QvFixturePluginLog::entries().join(", ").toStdString();
    ASSERT_TRUE(until([&] { return shownProduct() == "Vantor" && pluginViewShown(); }));
    EXPECT_TRUE(tileSelected("0x04D3"));
    EXPECT_FALSE(strip().checkIfProductPIDHasBeenAdded("0x04D2"));
    keepGrab("configurator-vantor.png");

    // The last one goes: no spinner, the message asking for a device.
    ASSERT_TRUE(command("remove 0x04D3", "removed 1235"));
    ASSERT_TRUE(until([&] { return !m_nib.connectQuorvikDeviceLabel->isHidden(); }));
    EXPECT_TRUE(m_nib.loadSettingsProgressView->isHidden());
    EXPECT_FALSE(m_controller->currentProductController());
    EXPECT_TRUE(m_controller->currentProductLoadedInfo().isEmpty());
    keepGrab("configurator-no-device.png");
    EXPECT_EQ(m_terminated, 0);
}

// Request 68 reaches the engine and its answer comes back: the simulated
// mouse does not tell its edition, so the answer ends the query's wait
// without an edition to keep.
TEST_F(ConfiguratorEngineTest, TheEnginesEditionAnswerEndsTheWait)
{
    ASSERT_TRUE(until([&] { return m_controller->hasUser(); })) << output().toStdString();
    ASSERT_TRUE(command("attach 2500 0x04D3", "attached 1235")) << output().toStdString();
    // The products as ones with editions.
    QVariantList products = m_controller->productInstalledList();
    for (QVariant &entry : products) {
        QVariantMap info = entry.toMap();
        info.insert("EditionSupport", true);
        entry = info;
    }
    m_controller->setProductInstalledList(products);
    std::atomic<bool> done {false};
    QElapsedTimer timer;
    qint64 elapsed = 0;
    std::thread query([&] {
        timer.start();
        m_controller->getDeviceEditionAndLayoutWithDevicePID(1235);
        elapsed = timer.elapsed();
        done = true;
    });
    const bool ended = until([&] { return done.load(); });
    query.join();
    ASSERT_TRUE(ended);
    EXPECT_LT(elapsed, MainViewController::kEditionWaitMs - 200) << output().toStdString();
    // (The tile of the attach may query as well; its answer ends it too.)
    EXPECT_TRUE(until([&] { return !m_controller->isQueryingDeviceEdition(); }, 5s));
    EXPECT_FALSE(m_controller->connectedDevicesEditionDict().contains("1235"));
}

// The warranty status road: the engine tells the simulated mouse's serial
// number, the peer answers the status query with "2" (not registered).
class ConfiguratorWarrantyEngineTest : public ConfiguratorEngineTest
{
protected:
    QString firstDevice() const override { return QStringLiteral("attach 2500 0x04D2 serial=VX00000001"); }

    QLabel *notice() const { return qobject_cast<QLabel *>(m_controller->warrantyInfoTextView()); }
    bool noticeShown() const { return notice() && !notice()->isHidden(); }
    QvWarrantyViewController &warranty() { return *m_controller->warrantyViewController(); }
};

TEST_F(ConfiguratorWarrantyEngineTest, AnUnregisteredShownDeviceBringsTheNoticeAndClosingTheWindowAsksAgain)
{
    m_nib.window->show();
    ASSERT_TRUE(until([&] { return m_controller->hasUser(); })) << output().toStdString();
    ASSERT_TRUE(until([&] { return pluginViewShown(); })) << output().toStdString();
    ASSERT_EQ(shownProduct(), "Velox");

    // The engine's serial number, the updater's "2": the notice, and the
    // serial number in the record.
    ASSERT_TRUE(until([&] { return noticeShown(); })) << output().toStdString() << peerOutput().toStdString();
    EXPECT_EQ(m_controller->connectedDevicesSerialNumberInfo().value("1234").toMap().value("SerialNumber"),
              "VX00000001");
    EXPECT_TRUE(notice()->text().contains(QLatin1String("Warranty: ")));
    EXPECT_TRUE(m_controller->userDefaults().dictionaryValue("Unregistered").contains("VX00000001"));
    EXPECT_TRUE(peerOutput().contains(QLatin1String("VX00000001"))) << peerOutput().toStdString();
    keepGrab("configurator-warranty-notice-engine.png");

    // A click on "Register Now": the warranty window on its loading page.
    QTest::mouseClick(notice(), Qt::LeftButton, {}, WarrantyNoticePoints::at(*notice(), 0.5));
    ASSERT_TRUE(m_controller->warrantyInfoWindow());
    EXPECT_TRUE(m_controller->warrantyInfoWindow()->isShowing());
    EXPECT_TRUE(m_controller->warrantyInfoWindow()->isVisible());
    EXPECT_EQ(warranty().currentTab(), int(QvWarrantyNib::kLoadingTab));
    keepGrab("configurator-warranty-loading.png");
    // The updater's answer to the rows' query fills the list.
    ASSERT_TRUE(until([&] { return warranty().currentTab() == int(QvWarrantyNib::kListTab); }))
        << peerOutput().toStdString();
    EXPECT_EQ(warranty().contentDictionary().keys(), QStringList {"VX00000001"});
    EXPECT_EQ(warranty().contentDictionary().value("VX00000001").toMap().value("DeviceRegistrationStatus"),
              "Not Registered");
    keepGrab("configurator-warranty-list-engine.png");

    // Registered meanwhile: closing the window asks the plug-in, which asks
    // the engine; the updater's "0" hides the notice.
    ASSERT_TRUE(peerCommand("warranty-status 0", "warranty status 0")) << peerOutput().toStdString();
    QvFixturePluginLog::clear();
    QTest::mouseClick(warranty().nib().mCloseWarrantyBtn, Qt::LeftButton);
    EXPECT_FALSE(m_controller->warrantyInfoWindow()->isShowing());
    EXPECT_FALSE(m_controller->warrantyInfoWindow()->isVisible());
    EXPECT_TRUE(m_nib.window->isVisible());
    EXPECT_TRUE(QvFixturePluginLog::callsOf("Velox").contains("queryDeviceSerialNumber"))
        << QvFixturePluginLog::entries().join(", ").toStdString();
    EXPECT_TRUE(until([&] { return !noticeShown(); })) << output().toStdString() << peerOutput().toStdString();
    EXPECT_FALSE(m_controller->warrantyInfoWindow()->isShowing());
    EXPECT_EQ(m_terminated, 0);
}

} // namespace
