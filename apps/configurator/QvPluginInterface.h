#pragma once
// The configurator's link to the device engine and what every device
// plug-in gets to reach engine and application. Requests go out one at a
// time from the send queue; the reply port's thread reassembles the
// engine's chunks, keeps the messages about the loaded product and turns
// each into a reply operation, run one at a time on the reply queue for the
// shown plug-in or the main window controller. The protocol's operations
// and the main window controller's are called on the main thread. One
// instance for the run; destroying it closes the port, drops the reply
// operations not yet run and waits for the running one.

#include "apps/configurator/QvConfiguratorOperationFactory.h"
#include "apps/configurator/sdk/QvPluginInterfaceProtocol.h"

#include "platform/foundation/SerialQueue.h"
#include "platform/messageport/MessagePortFrame.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <mutex>

class QvConfiguratorOperationDelegate;
class QvConfiguratorReplyPort;
class QvPluginInterfaceDelegate;
class QvUpdaterChannelPoster;

class QvPluginInterface final : public QvPluginInterfaceProtocol
{
public:
    struct Options
    {
        // A message whose reassembly passes this size is dropped.
        qsizetype replyBufferLimit = qv::MessagePortFrame::kMaxDataSize;
    };

    // Starts the reply port; replies can arrive once this returns. Without
    // a poster the updater channel posts nothing.
    explicit QvPluginInterface(std::shared_ptr<QvUpdaterChannelPoster> poster);
    QvPluginInterface(std::shared_ptr<QvUpdaterChannelPoster> poster, Options options);
    ~QvPluginInterface() override;
    QvPluginInterface(const QvPluginInterface &) = delete;
    QvPluginInterface &operator=(const QvPluginInterface &) = delete;

    QvConfiguratorOperationDelegate *configuratorOperationDelegate() const;
    void setConfiguratorOperationDelegate(QvConfiguratorOperationDelegate *delegate);
    QvPluginInterfaceDelegate *pluginInterfaceDelegate() const;
    void setPluginInterfaceDelegate(QvPluginInterfaceDelegate *delegate);
    QvConfiguratorOperationDelegate *configuratorOperationPelluxDelegate() const;
    void setConfiguratorOperationPelluxDelegate(QvConfiguratorOperationDelegate *delegate);

    // Whether the reply port is served (false after a failed creation or
    // once invalidated).
    bool isMessagePortRunning() const;
    // Closes the reply port and ends its thread (not from that thread, that
    // is not from replyForFirmwareVersion or replyForWarrantySerialNumber).
    void invalidateMessagePort();

    // The main window controller's own requests (56, 68), queued like a
    // plug-in's.
    void sendPelluxRequestToRemotePort(const QVariantMap &request, qint32 key);

    // Reply port thread: reassembly, filter and routing.
    void processDataCallback(const QByteArray &chunk, qint32 messageId);
    void didReceivedMessagePortData(const QVariantMap &message, qint32 messageId);
    [[nodiscard]] bool isEngineReplyValid(const QVariantMap &message, qint32 messageId);

    // The hexadecimal number at the start of the text, with or without
    // "0x"; 0 when there is none.
    [[nodiscard]] static quint32 getIntOfHexStr(const QString &text);

    // Notices of the main window controller for the shown plug-in.
    void informDeviceDisconnectToPlugin(const QVariantMap &notice);
    void informPluginAboutImportDeviceList(const QVariantMap &list);
    void informPluginAboutImportStatusResult(const QVariantMap &result);
    void informPluginToShowImportNotificationWindow(const QVariantMap &notice);

    // QvPluginInterfaceProtocol
    void sendRequestToRemotePort(const QVariantMap &request, qint32 key) override;
    void sendSkarnAddOnInfoToUpdater(const QVariantMap &info) override;
    void didFindDevice(bool found, const QVariant &productId) override;
    bool isWiredDeviceConnectedUsingWirelessPID(int productId) override;
    void hasLoadedDeviceSettings(bool loaded, const QVariant &productId) override;
    void sendAddOnStatusToPlugin(const QVariantMap &status) override;
    void getInterDeviceSupportListOfAllPlugins(int productId) override;
    void getQuorvikMatSupportList() override;
    void getDeviceEdition(int productId) override;
    void getDefaultDeviceEdition(int productId) override;
    QVariantMap defaultDeviceEditionDict(int productId) override;
    void updateDeviceSelectorPID(int productId, int editionId) override;
    QVariant getDefaultSurfaceCalibrationInfo() override;
    void getImportDeviceListOfDeviceWithType(const QVariant &deviceType, const QVariant &device) override;
    void importDeviceSettingsToDeviceWithDict(const QVariantMap &request) override;
    void importDeviceSettingsFromFileWithDict(const QVariantMap &request) override;
    void exportDeviceSettingsToFileWithDict(const QVariantMap &request) override;
    void queryImportNotificationStatus() override;
    void queryAddonStatus() override;
    bool isOffline() override;
    bool isGoOffline() override;
    void handleShowOfflineModePromptWithTarget(QObject *target, const QByteArray &selector,
                                               const QVariant &object) override;
    void checkForRedemptionSupport(const QVariantMap &info) override;

private:
    void queueOperation(std::unique_ptr<QvConfiguratorOperation> operation);
    void queueDirect(QvConfiguratorOperationFactory::Direct which, const QVariantMap &data);
    void postToUpdater(int operation, const QVariantMap &keys = {});
    // The loaded product's information; empty when none is loaded.
    QVariantMap currentProductLoadedInfo() const;

    const Options m_options;
    const std::shared_ptr<QvUpdaterChannelPoster> m_poster;
    std::unique_ptr<qv::SerialQueue> mGetOperationQueue;
    std::unique_ptr<qv::SerialQueue> mSendOperationQueue;
    std::atomic<QvConfiguratorOperationDelegate *> mConfiguratorOperationDelegate {nullptr};
    std::atomic<QvPluginInterfaceDelegate *> mPluginInterfaceDelegate {nullptr};
    std::atomic<QvConfiguratorOperationDelegate *> mConfiguratorOperationPelluxDelegate {nullptr};

    // Reply port thread only.
    QByteArray mCallbackDataBuffer;
    bool m_droppingMessage = false; // the message being received passed the limit

    mutable std::mutex m_portLock;
    std::unique_ptr<QvConfiguratorReplyPort> mLocalMessagePort; // guarded by m_portLock
};
