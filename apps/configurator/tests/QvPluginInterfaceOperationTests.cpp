// The plug-ins' operations of the plug-in interface and the main window
// controller's notices: what goes to the updater channel, what the main
// window controller is asked, and what reaches the shown plug-in.
#include "apps/configurator/QvPluginInterface.h"
#include "engine/core/tests/PortTestSupport.h"
#include "testing/configurator-fakes/QvRecordingMainController.h"
#include "testing/configurator-fakes/QvRecordingOperationDelegate.h"
#include "testing/configurator-fakes/QvRecordingUpdaterPoster.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Calls = QList<std::pair<QString, QVariantMap>>;

const QVariantMap kLoadedWireless {{"Product id", "0x04D2"}, {"Dock id", "0x04D3"}, {"Product Name", "Velox"}};
const QVariantMap kSentinel {{"sentinel", true}};

class QvPluginInterfaceOperationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_main.setLoadedProduct(kLoadedWireless);
        QvRecordingMainController::Answers answers;
        answers.interDeviceSupportList = {1234, 1236};
        answers.wiredConnected = true;
        answers.matList = {{"Mats", QVariantList {"Sarn"}}};
        answers.defaultEdition = {{"DeviceEdition", 2}, {"ProductID", 1234}};
        answers.calibrationInfo = QVariantMap {{"Surface", 1}};
        answers.offline = true;
        answers.goOffline = true;
        m_main.setAnswers(answers);
        m_interface.setPluginInterfaceDelegate(&m_main);
        m_interface.setConfiguratorOperationPelluxDelegate(&m_main);
        m_interface.setConfiguratorOperationDelegate(&m_plugin);
    }

    // What the shown plug-in got, once everything queued before has run.
    Calls pluginCalls()
    {
        // The sentinel is queued after the operation, so once it has arrived
        // everything before it has run; an operation that itself sends
        // deviceIsDisconnected may still be on its way when the count is read.
        const auto sentinelArrived = [this] {
            for (const auto &call : m_plugin.record.calls())
                if (call.data == kSentinel)
                    return true;
            return false;
        };
        m_interface.informDeviceDisconnectToPlugin(kSentinel);
        for (int n = m_plugin.record.count("deviceIsDisconnected") + 1; !sentinelArrived(); ++n)
            if (!m_plugin.record.waitFor(n, "deviceIsDisconnected"))
                break;
        EXPECT_TRUE(sentinelArrived());
        EXPECT_EQ(m_plugin.record.calls().last().data, kSentinel);
        return calls(m_plugin.record, /*dropSentinel=*/true);
    }

    static Calls calls(const QvCallRecord &record, bool dropSentinel = false)
    {
        Calls result;
        for (const auto &call : record.calls()) {
            // Plug-in callbacks run on the reply queue.
            EXPECT_FALSE(dropSentinel && call.onMainThread) << call.method.toStdString();
            if (!(dropSentinel && call.data == kSentinel))
                result.append({call.method, call.data});
        }
        return result;
    }

    porttest::PrivateRoot m_root;
    std::shared_ptr<QvRecordingUpdaterPoster> m_poster = std::make_shared<QvRecordingUpdaterPoster>();
    QvRecordingMainController m_main;
    QvRecordingOperationDelegate m_plugin;
    // Goes first, so that no queued operation outlives the delegates.
    QvPluginInterface m_interface {m_poster};
};

struct OperationCase
{
    const char *name;
    std::function<void(QvPluginInterface &)> operation;
    QList<QVariantMap> posted;
    Calls mainCalls;
    Calls pluginCalls;
};

TEST_F(QvPluginInterfaceOperationTest, OperationsPostAskAndDeliver)
{
    const QVariantMap request {{"ProductID", 1234}, {"File", "/tmp/x.qvexport"}};
    const QVariantMap withOp22 {{"ProductID", 1234}, {"File", "/tmp/x.qvexport"}, {"PELLUX_UI_OPERATION", 22}};
    const auto op = [&](int n) {
        QVariantMap copy = request;
        copy.insert("PELLUX_UI_OPERATION", n);
        return copy;
    };
    const OperationCase cases[] = {
        {"import list of a device type", [](auto &i) { i.getImportDeviceListOfDeviceWithType("Mouse", 1234); },
         {{{"DEVICE_TYPE", "Mouse"}, {"DEVICE_PID", 1234}, {"PELLUX_UI_OPERATION", 13}}}, {}, {}},
        {"add-on info", [&](auto &i) { i.sendSkarnAddOnInfoToUpdater(request); }, {op(4)}, {}, {}},
        {"import to device", [&](auto &i) { i.importDeviceSettingsToDeviceWithDict(request); }, {op(14)}, {}, {}},
        {"import from file", [&](auto &i) { i.importDeviceSettingsFromFileWithDict(request); }, {op(15)}, {}, {}},
        {"export to file", [&](auto &i) { i.exportDeviceSettingsToFileWithDict(request); }, {op(16)}, {}, {}},
        {"import notification status", [](auto &i) { i.queryImportNotificationStatus(); },
         {{{"PELLUX_UI_OPERATION", 17}}}, {}, {}},
        {"add-on status", [](auto &i) { i.queryAddonStatus(); }, {{{"PELLUX_UI_OPERATION", 19}}}, {}, {}},
        {"redemption support posts and asks with one copy", [&](auto &i) { i.checkForRedemptionSupport(request); },
         {withOp22}, {{"checkForWarrantyInformation", withOp22}}, {}},
        {"inter-device list of the loaded product", [](auto &i) { i.getInterDeviceSupportListOfAllPlugins(0x04D2); },
         {}, {{"interDeviceSupportListOfAllPlugins", {{"productId", 0x04D2}}}},
         {{"updateInterDeviceSupportListOfAllPlugins",
           {{"InterDeviceSupportListOfAllPlugins", QVariantList {1234, 1236}}}}}},
        {"inter-device list of the loaded dock", [](auto &i) { i.getInterDeviceSupportListOfAllPlugins(0x04D3); },
         {}, {{"interDeviceSupportListOfAllPlugins", {{"productId", 0x04D3}}}},
         {{"updateInterDeviceSupportListOfAllPlugins",
           {{"InterDeviceSupportListOfAllPlugins", QVariantList {1234, 1236}}}}}},
        {"inter-device list of another product", [](auto &i) { i.getInterDeviceSupportListOfAllPlugins(0x0AAA); },
         {}, {}, {}},
        {"mat list", [](auto &i) { i.getQuorvikMatSupportList(); }, {}, {{"getMatList", {}}},
         {{"updateQuorvikMatList", {{"Mats", QVariantList {"Sarn"}}}}}},
        {"device edition", [](auto &i) { i.getDeviceEdition(1234); }, {}, {{"getDefaultDeviceEdition", {{"productId", 1234}}}},
         {{"updateDeviceEdition", {{"DeviceEdition", 2}, {"ProductID", 1234}}}}},
        {"default device edition", [](auto &i) { i.getDefaultDeviceEdition(1234); }, {},
         {{"getDefaultDeviceEdition", {{"productId", 1234}}}},
         {{"updateDeviceEdition", {{"DeviceEdition", 2}, {"ProductID", 1234}}}}},
        {"device selector", [](auto &i) { i.updateDeviceSelectorPID(1234, 3); }, {},
         {{"updateProductSelectorPID", {{"productId", 1234}, {"editionId", 3}}}}, {}},
        {"offline prompt", [](auto &i) { i.handleShowOfflineModePromptWithTarget(nullptr, "resume", 7); }, {},
         {{"showOfflineModePromptIfNeededWithTarget",
           {{"target", QVariant::fromValue<QObject *>(nullptr)}, {"selector", QByteArray("resume")}, {"object", 7}}}},
         {}},
        {"device found", [](auto &i) { i.didFindDevice(true, "0x04D2"); }, {},
         {{"hasLoadedDevice", {{"found", true}, {"productId", "0x04D2"}}}}, {}},
        {"settings loaded", [](auto &i) { i.hasLoadedDeviceSettings(false, 1234); }, {},
         {{"hasLoadedSettings", {{"loaded", false}, {"productId", 1234}}}}, {}},
        {"add-on status to the plug-in", [&](auto &i) { i.sendAddOnStatusToPlugin(request); }, {}, {},
         {{"setAddOnStatus", request}}},
        {"import device list to the plug-in", [&](auto &i) { i.informPluginAboutImportDeviceList(request); }, {}, {},
         {{"updateImportDeviceList", request}}},
        {"import result to the plug-in", [&](auto &i) { i.informPluginAboutImportStatusResult(request); }, {}, {},
         {{"importStatusResult", request}}},
        {"import notice to the plug-in", [&](auto &i) { i.informPluginToShowImportNotificationWindow(request); }, {},
         {}, {{"showImportNotificationWindow", request}}},
        {"device removed", [](auto &i) { i.informDeviceDisconnectToPlugin({}); }, {}, {},
         {{"deviceIsDisconnected", {}}}},
    };
    for (const OperationCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_main.record.clear();
        m_plugin.record.clear();
        const int postedBefore = int(m_poster->posted().size());
        c.operation(m_interface);
        EXPECT_EQ(pluginCalls(), c.pluginCalls);
        EXPECT_EQ(calls(m_main.record), c.mainCalls);
        EXPECT_EQ(m_poster->posted().mid(postedBefore), c.posted);
    }
}

TEST_F(QvPluginInterfaceOperationTest, QueriesAnswerWhatTheMainControllerSays)
{
    EXPECT_TRUE(m_interface.isWiredDeviceConnectedUsingWirelessPID(0x04D3));
    EXPECT_TRUE(m_interface.isOffline());
    EXPECT_TRUE(m_interface.isGoOffline());
    EXPECT_EQ(m_interface.defaultDeviceEditionDict(1234), (QVariantMap {{"DeviceEdition", 2}, {"ProductID", 1234}}));
    EXPECT_EQ(m_interface.getDefaultSurfaceCalibrationInfo(), QVariant(QVariantMap {{"Surface", 1}}));
    EXPECT_EQ(m_main.record.methods(),
              (QStringList {"checkIfWiredDeviceIsConnectedWithWirelessPID", "getOfflineState", "getGoOfflineState",
                            "getDefaultDeviceEdition", "getCurrentPluginDefaultCalibrationInfo"}));
    // Nothing for the plug-in comes of them.
    EXPECT_TRUE(pluginCalls().isEmpty());
}

TEST_F(QvPluginInterfaceOperationTest, BeforeTheMainControllerIsSetTheApplicationOperationsDoNothing)
{
    m_interface.setConfiguratorOperationPelluxDelegate(nullptr);
    EXPECT_FALSE(m_interface.isWiredDeviceConnectedUsingWirelessPID(0x04D3));
    m_interface.getInterDeviceSupportListOfAllPlugins(0x04D2);
    m_interface.getQuorvikMatSupportList();
    m_interface.getDeviceEdition(1234);
    m_interface.getDefaultDeviceEdition(1234);
    EXPECT_TRUE(m_interface.defaultDeviceEditionDict(1234).isEmpty());
    m_interface.updateDeviceSelectorPID(1234, 3);
    EXPECT_FALSE(m_interface.getDefaultSurfaceCalibrationInfo().isValid());
    EXPECT_FALSE(m_interface.isOffline());
    EXPECT_FALSE(m_interface.isGoOffline());
    m_interface.handleShowOfflineModePromptWithTarget(nullptr, "resume", 7);
    m_interface.checkForRedemptionSupport({{"code", "X"}});
    EXPECT_TRUE(pluginCalls().isEmpty());
    EXPECT_TRUE(m_main.record.calls().isEmpty());
    EXPECT_TRUE(m_poster->posted().isEmpty());
}

TEST_F(QvPluginInterfaceOperationTest, WithoutADictionaryFromTheMainControllerNothingIsQueued)
{
    m_main.setAnswers({}); // no mats, no default edition
    m_interface.getQuorvikMatSupportList();
    m_interface.getDeviceEdition(1234);
    EXPECT_TRUE(pluginCalls().isEmpty());
    EXPECT_EQ(m_main.record.methods(), (QStringList {"getMatList", "getDefaultDeviceEdition"}));
}

} // namespace
