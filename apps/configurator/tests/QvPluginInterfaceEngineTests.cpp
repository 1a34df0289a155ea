// The plug-in interface against the real engine program: QvDeviceEngineSim
// on a private session bus and a temporary root, the updater's name held by
// the stand-in, and a simulated platform 0x2500 mouse attached through the
// simulator's input.
#include "apps/configurator/QvPluginInterface.h"
#include "engine/core/EnginePortNames.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "platform/messageport/MessagePortClient.h"
#include "testing/configurator-fakes/QvRecordingMainController.h"
#include "testing/configurator-fakes/QvRecordingOperationDelegate.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr int kMouse = 0x04D2;

class QvPluginInterfaceEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address().isEmpty()) << "no private session bus";
        ASSERT_TRUE(enginetest::copyFolder(enginetest::fixturesFolder() + "/configurator-plugins",
                                           m_root.pluginsFolder()));
        start(m_updater, QStringLiteral(QV_UPDATER_STAND_IN_PATH));
        start(m_engine, QStringLiteral(QV_DEVICE_ENGINE_SIM_PATH));
        ASSERT_TRUE(porttest::spinUntil([] {
            return qv::MessagePortClient(QLatin1String(EnginePortNames::kEngine), 200ms).isValid();
        }, 30s)) << output().toStdString();

        m_interface = std::make_unique<QvPluginInterface>(nullptr);
        ASSERT_TRUE(m_interface->isMessagePortRunning());
        m_interface->setPluginInterfaceDelegate(&m_main);
        m_interface->setConfiguratorOperationPelluxDelegate(&m_main);
        m_interface->setConfiguratorOperationDelegate(&m_plugin);
    }

    void TearDown() override
    {
        m_interface.reset();
        for (QProcess *process : {&m_engine, &m_updater})
            enginetest::stopProcess(*process);
    }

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

    // Asks for the device list until it holds the mouse (discovery runs
    // on the engine's own time); the last list the main controller got.
    QVariantMap devicesOnceAttached()
    {
        QVariantMap last;
        porttest::spinUntil([&] {
            const int before = m_main.record.count("connectedDevices");
            m_interface->sendPelluxRequestToRemotePort({{"ResponseMsgPortName", "SkarnConfiguratorReplyPort"}}, 56);
            if (!m_main.record.waitFor(before + 1, "connectedDevices", 10s))
                return false;
            last = m_main.record.calls().last().data;
            return last.value("AttachedDevices").toList().contains(kMouse);
        }, 30s);
        return last;
    }

    enginetest::EngineRoot m_root {/*withPlugins=*/false};
    enginetest::PrivateSessionBus m_bus;
    QProcess m_updater;
    QProcess m_engine;
    QString m_output;
    QvRecordingMainController m_main;
    QvRecordingOperationDelegate m_plugin;
    std::unique_ptr<QvPluginInterface> m_interface;
};

TEST_F(QvPluginInterfaceEngineTest, TheDeviceListAndTheFirmwareVersionComeBackOnTheReplyQueue)
{
    // Firmware 1.02: the answer of the device's version read (command 0x0081).
    ASSERT_TRUE(command("attach 2500 0x04D2 answer=0081:0102", "attached 1234")) << output().toStdString();

    const QVariantMap devices = devicesOnceAttached();
    EXPECT_EQ(devices, (QVariantMap {{"AttachedDevices", QVariantList {kMouse}}})) << output().toStdString();
    for (const auto &call : m_main.record.calls())
        EXPECT_FALSE(call.onMainThread) << call.method.toStdString();

    // The list request also reads the firmware version of every device.
    ASSERT_TRUE(m_main.record.waitFor(1, "replyForFirmwareVersion")) << output().toStdString();
    const auto calls = m_main.record.calls();
    const auto firmware = std::find_if(calls.begin(), calls.end(),
                                       [](const auto &call) { return call.method == "replyForFirmwareVersion"; });
    EXPECT_EQ(firmware->data.value("ProductID").toInt(), kMouse);
    EXPECT_EQ(firmware->data.value("FirmwareVersion"), "1.02");
    EXPECT_FALSE(firmware->onMainThread);
    // Nothing is loaded: the plug-in hears none of it.
    EXPECT_TRUE(m_plugin.record.calls().isEmpty());

    ASSERT_TRUE(command("remove 0x04D2", "removed 1234"));
}

} // namespace
