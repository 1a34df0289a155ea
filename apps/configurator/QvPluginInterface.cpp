#include "apps/configurator/QvPluginInterface.h"

#include "apps/configurator/QvConfiguratorKeys.h"
#include "apps/configurator/QvConfiguratorReplyPort.h"
#include "apps/configurator/QvEngineRequestSender.h"
#include "apps/configurator/QvNumberValue.h"
#include "apps/configurator/QvPluginInterfaceDelegate.h"
#include "apps/configurator/QvUpdaterChannelPoster.h"
#include "apps/configurator/sdk/QvConfiguratorOperationDelegate.h"

#include "Common/QvCoreUtility.h"
#include "engine/core/EngineMessageChunk.h"
#include "engine/core/EnginePortNames.h"

#include <QMetaType>

#include <limits>

namespace K = QvConfiguratorKeys;
using Direct = QvConfiguratorOperationFactory::Direct;

namespace {

// A product id of the product information: hexadecimal text (or a number).
quint32 productInfoNumber(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString)
        return QvPluginInterface::getIntOfHexStr(value.toString());
    if (QvNumberValue::isNumber(value))
        return quint32(value.toLongLong());
    return 0;
}

// The "ProductID" of an engine reply as an unsigned number, 0 when missing.
quint32 replyProductId(const QVariantMap &message)
{
    const QVariant value = message.value(QLatin1String(K::kEngineProductId));
    if (QvNumberValue::isNumber(value))
        return quint32(value.toLongLong());
    if (value.metaType().id() == QMetaType::QString)
        return value.toString().trimmed().toUInt();
    return 0;
}

bool isProductFree(qint32 messageId)
{
    return messageId == K::kGetDevicesReply || messageId == K::kProfilesOfAllDevicesReply
           || messageId == K::kDeviceEditionReply;
}

// Whether the id is the loaded product's own or its dock's.
bool isLoadedProduct(const QVariantMap &loaded, quint32 productId)
{
    const QLatin1String productKey(K::kProductId);
    const QLatin1String dockKey(K::kDockId);
    if (loaded.contains(productKey) && productInfoNumber(loaded.value(productKey)) == productId)
        return true;
    return loaded.contains(dockKey) && productInfoNumber(loaded.value(dockKey)) == productId;
}

} // namespace

QvPluginInterface::QvPluginInterface(std::shared_ptr<QvUpdaterChannelPoster> poster)
    : QvPluginInterface(std::move(poster), Options {})
{
}

QvPluginInterface::QvPluginInterface(std::shared_ptr<QvUpdaterChannelPoster> poster, Options options)
    : m_options(options)
    , m_poster(std::move(poster))
    , mGetOperationQueue(std::make_unique<qv::SerialQueue>(QStringLiteral("QvPluginInterface.replies")))
    , mSendOperationQueue(std::make_unique<qv::SerialQueue>(QStringLiteral("QvPluginInterface.requests")))
{
    QString error;
    auto port = QvConfiguratorReplyPort::open(
        QLatin1String(EnginePortNames::kConfiguratorReply),
        [this](qint32 messageId, const QByteArray &chunk) { processDataCallback(chunk, messageId); }, &error);
    if (!port)
        qWarning("QvPluginInterface: no replies from the engine: %s", qPrintable(error));
    const std::lock_guard guard(m_portLock);
    mLocalMessagePort = std::move(port);
}

QvPluginInterface::~QvPluginInterface()
{
    invalidateMessagePort();
    // No reply operation starts from here on; the running one finishes.
    mGetOperationQueue.reset();
    mSendOperationQueue.reset();
}

QvConfiguratorOperationDelegate *QvPluginInterface::configuratorOperationDelegate() const
{
    return mConfiguratorOperationDelegate.load();
}

void QvPluginInterface::setConfiguratorOperationDelegate(QvConfiguratorOperationDelegate *delegate)
{
    mConfiguratorOperationDelegate.store(delegate);
}

QvPluginInterfaceDelegate *QvPluginInterface::pluginInterfaceDelegate() const
{
    return mPluginInterfaceDelegate.load();
}

void QvPluginInterface::setPluginInterfaceDelegate(QvPluginInterfaceDelegate *delegate)
{
    mPluginInterfaceDelegate.store(delegate);
}

QvConfiguratorOperationDelegate *QvPluginInterface::configuratorOperationPelluxDelegate() const
{
    return mConfiguratorOperationPelluxDelegate.load();
}

void QvPluginInterface::setConfiguratorOperationPelluxDelegate(QvConfiguratorOperationDelegate *delegate)
{
    mConfiguratorOperationPelluxDelegate.store(delegate);
}

bool QvPluginInterface::isMessagePortRunning() const
{
    const std::lock_guard guard(m_portLock);
    return mLocalMessagePort && mLocalMessagePort->isRunning();
}

void QvPluginInterface::invalidateMessagePort()
{
    std::unique_ptr<QvConfiguratorReplyPort> port;
    {
        const std::lock_guard guard(m_portLock);
        port = std::move(mLocalMessagePort);
    }
    if (port)
        port->close();
}

// --- Engine requests -------------------------------------------------------

void QvPluginInterface::sendRequestToRemotePort(const QVariantMap &request, qint32 key)
{
    mSendOperationQueue->async([request, key] {
        QvEngineRequestSender::sendRequestToRemotePort(request, key, QLatin1String(EnginePortNames::kEngine));
    });
}

void QvPluginInterface::sendPelluxRequestToRemotePort(const QVariantMap &request, qint32 key)
{
    sendRequestToRemotePort(request, key);
}

// --- Replies ---------------------------------------------------------------

void QvPluginInterface::processDataCallback(const QByteArray &chunkBytes, qint32 messageId)
{
    const EngineMessageChunk chunk = EngineMessageChunk::decode(chunkBytes);
    const qint64 flag = chunk.flag.value_or(EngineMessageChunk::Last);
    if (flag != EngineMessageChunk::First && flag != EngineMessageChunk::Middle && flag != EngineMessageChunk::Last)
        return;
    if (flag == EngineMessageChunk::First) {
        mCallbackDataBuffer.clear();
        m_droppingMessage = false;
    }
    if (!m_droppingMessage && mCallbackDataBuffer.size() + chunk.data.size() > m_options.replyBufferLimit) {
        // Too large to be a reply: drop it up to its last chunk.
        qWarning("QvPluginInterface: dropped a reply larger than %lld bytes", qint64(m_options.replyBufferLimit));
        mCallbackDataBuffer.clear();
        mCallbackDataBuffer.squeeze();
        m_droppingMessage = true;
    }
    if (!m_droppingMessage)
        mCallbackDataBuffer.append(chunk.data);
    if (flag != EngineMessageChunk::Last)
        return;
    if (m_droppingMessage) {
        m_droppingMessage = false;
        return;
    }
    const QVariantMap message = QvCoreUtility::convertDataToDictionary(mCallbackDataBuffer).toMap();
    mCallbackDataBuffer.clear();
    didReceivedMessagePortData(message, messageId);
}

QVariantMap QvPluginInterface::currentProductLoadedInfo() const
{
    QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load();
    if (!pellux)
        return {};
    return pellux->ask<QVariantMap>(QvConfiguratorOperationDelegate::kQueryCurrentProductLoadedInfo)
        .value_or(QVariantMap());
}

bool QvPluginInterface::isEngineReplyValid(const QVariantMap &message, qint32 messageId)
{
    const QVariantMap loaded = currentProductLoadedInfo();
    if (loaded.isEmpty())
        return isProductFree(messageId);
    if (loaded.contains(QLatin1String(K::kProductId))) {
        if (messageId == K::kProfilesOfAllDevicesReply)
            return true;
    } else if (isProductFree(messageId)) {
        return true;
    }
    return isLoadedProduct(loaded, replyProductId(message));
}

void QvPluginInterface::didReceivedMessagePortData(const QVariantMap &message, qint32 messageId)
{
    QvPluginInterfaceDelegate *application = mPluginInterfaceDelegate.load();
    if (application && messageId == K::kFirmwareVersionReply)
        application->replyForFirmwareVersion(message);
    else if (application && messageId == K::kSerialNumberReply)
        application->replyForWarrantySerialNumber(message);
    else if (application && messageId == K::kDeviceEditionReply)
        application->replyForDeviceEdition(message);

    if (!isEngineReplyValid(message, messageId))
        return;
    QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load();
    QvConfiguratorOperationDelegate *shown = mConfiguratorOperationDelegate.load();
    const QVariant command(messageId);
    if (messageId == K::kGetDevicesReply) {
        queueOperation(QvConfiguratorOperationFactory::allocOperationWithCommand(command, message, pellux));
        return;
    }
    if (!application || !application->isPelluxQueryingDeviceEdition()) {
        queueOperation(QvConfiguratorOperationFactory::allocOperationWithCommand(command, message, shown));
        return;
    }
    // An edition query runs: profiles go to every plug-in created so far,
    // a changed profile to the shown one, anything else to the controller.
    if (messageId == K::kProfilesOfAllDevicesReply) {
        const auto delegates = pellux ? pellux->ask<QList<QvConfiguratorOperationDelegate *>>(
                                            QvConfiguratorOperationDelegate::kQueryPluginDelegates)
                                      : std::nullopt;
        for (QvConfiguratorOperationDelegate *delegate : delegates.value_or(QList<QvConfiguratorOperationDelegate *>()))
            queueOperation(QvConfiguratorOperationFactory::allocOperationWithCommand(command, message, delegate));
        return;
    }
    QvConfiguratorOperationDelegate *receiver = messageId == K::kChangedProfileReply ? shown : pellux;
    queueOperation(QvConfiguratorOperationFactory::allocOperationWithCommand(command, message, receiver));
}

void QvPluginInterface::queueOperation(std::unique_ptr<QvConfiguratorOperation> operation)
{
    if (!operation)
        return;
    std::shared_ptr<QvConfiguratorOperation> queued(std::move(operation));
    mGetOperationQueue->async([queued] { queued->main(); });
}

void QvPluginInterface::queueDirect(Direct which, const QVariantMap &data)
{
    queueOperation(QvConfiguratorOperationFactory::directOperation(which, data, mConfiguratorOperationDelegate.load()));
}

quint32 QvPluginInterface::getIntOfHexStr(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i + 1 < text.size() && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X'))
        i += 2;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        value = value * 16 + quint64(digit);
        if (value > std::numeric_limits<quint32>::max())
            return std::numeric_limits<quint32>::max();
    }
    return quint32(value);
}

// --- Notices of the main window controller ---------------------------------

void QvPluginInterface::informDeviceDisconnectToPlugin(const QVariantMap &notice)
{
    queueDirect(Direct::DeviceIsDisconnected, notice);
}

void QvPluginInterface::sendAddOnStatusToPlugin(const QVariantMap &status)
{
    queueDirect(Direct::AddOnStatus, status);
}

void QvPluginInterface::informPluginAboutImportDeviceList(const QVariantMap &list)
{
    queueDirect(Direct::GetImportDeviceList, list);
}

void QvPluginInterface::informPluginAboutImportStatusResult(const QVariantMap &result)
{
    queueDirect(Direct::ImportStatus, result);
}

void QvPluginInterface::informPluginToShowImportNotificationWindow(const QVariantMap &notice)
{
    queueDirect(Direct::ShowImportNotification, notice);
}

// --- The plug-ins' operations ----------------------------------------------

void QvPluginInterface::postToUpdater(int operation, const QVariantMap &keys)
{
    if (m_poster)
        m_poster->post(QvUpdaterChannelPoster::withOperation(keys, operation));
}

void QvPluginInterface::sendSkarnAddOnInfoToUpdater(const QVariantMap &info)
{
    postToUpdater(K::kUpdaterAddOnInfo, info);
}

void QvPluginInterface::didFindDevice(bool found, const QVariant &productId)
{
    if (QvPluginInterfaceDelegate *application = mPluginInterfaceDelegate.load())
        application->hasLoadedDevice(found, productId);
}

void QvPluginInterface::hasLoadedDeviceSettings(bool loaded, const QVariant &productId)
{
    if (QvPluginInterfaceDelegate *application = mPluginInterfaceDelegate.load())
        application->hasLoadedSettings(loaded, productId);
}

bool QvPluginInterface::isWiredDeviceConnectedUsingWirelessPID(int productId)
{
    QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load();
    if (!pellux)
        return false;
    return pellux->ask<bool>(QvConfiguratorOperationDelegate::kQueryWiredDeviceConnected, productId).value_or(false);
}

void QvPluginInterface::getInterDeviceSupportListOfAllPlugins(int productId)
{
    QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load();
    if (!pellux)
        return;
    const QVariantMap loaded = currentProductLoadedInfo();
    if (loaded.isEmpty() || !isLoadedProduct(loaded, quint32(productId)))
        return;
    const auto list = pellux->ask<QVariantList>(QvConfiguratorOperationDelegate::kQueryInterDeviceSupportList, productId);
    if (list)
        queueDirect(Direct::GetInterDeviceSupportListOfAllPlugins, {{QLatin1String(K::kInterDeviceSupportList), *list}});
}

void QvPluginInterface::getQuorvikMatSupportList()
{
    QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load();
    if (!pellux)
        return;
    const QVariantMap mats = pellux->ask<QVariantMap>(QvConfiguratorOperationDelegate::kQueryMatList).value_or(QVariantMap());
    if (!mats.isEmpty())
        queueDirect(Direct::GetQuorvikMatList, mats);
}

void QvPluginInterface::getDeviceEdition(int productId)
{
    const QVariantMap edition = defaultDeviceEditionDict(productId);
    if (!edition.isEmpty())
        queueDirect(Direct::GetDeviceEdition, edition);
}

void QvPluginInterface::getDefaultDeviceEdition(int productId)
{
    getDeviceEdition(productId);
}

QVariantMap QvPluginInterface::defaultDeviceEditionDict(int productId)
{
    QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load();
    if (!pellux)
        return {};
    return pellux->ask<QVariantMap>(QvConfiguratorOperationDelegate::kQueryDefaultDeviceEdition, productId)
        .value_or(QVariantMap());
}

void QvPluginInterface::updateDeviceSelectorPID(int productId, int editionId)
{
    if (QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load())
        pellux->call(QvConfiguratorOperationDelegate::kQueryUpdateProductSelector, productId, editionId);
}

QVariant QvPluginInterface::getDefaultSurfaceCalibrationInfo()
{
    QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load();
    if (!pellux)
        return {};
    return pellux->ask<QVariant>(QvConfiguratorOperationDelegate::kQueryDefaultCalibrationInfo).value_or(QVariant());
}

void QvPluginInterface::getImportDeviceListOfDeviceWithType(const QVariant &deviceType, const QVariant &device)
{
    postToUpdater(K::kUpdaterImportDeviceList,
                  {{QLatin1String(K::kImportDeviceType), deviceType}, {QLatin1String(K::kImportDeviceProductId), device}});
}

void QvPluginInterface::importDeviceSettingsToDeviceWithDict(const QVariantMap &request)
{
    postToUpdater(K::kUpdaterImportToDevice, request);
}

void QvPluginInterface::importDeviceSettingsFromFileWithDict(const QVariantMap &request)
{
    postToUpdater(K::kUpdaterImportFromFile, request);
}

void QvPluginInterface::exportDeviceSettingsToFileWithDict(const QVariantMap &request)
{
    postToUpdater(K::kUpdaterExportToFile, request);
}

void QvPluginInterface::queryImportNotificationStatus()
{
    postToUpdater(K::kUpdaterImportNotificationStatus);
}

void QvPluginInterface::queryAddonStatus()
{
    postToUpdater(K::kUpdaterAddOnStatus);
}

bool QvPluginInterface::isOffline()
{
    QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load();
    return pellux && pellux->ask<bool>(QvConfiguratorOperationDelegate::kQueryOfflineState).value_or(false);
}

bool QvPluginInterface::isGoOffline()
{
    QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load();
    return pellux && pellux->ask<bool>(QvConfiguratorOperationDelegate::kQueryGoOfflineState).value_or(false);
}

void QvPluginInterface::handleShowOfflineModePromptWithTarget(QObject *target, const QByteArray &selector,
                                                              const QVariant &object)
{
    if (QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load())
        pellux->call(QvConfiguratorOperationDelegate::kQueryShowOfflinePromptIfNeeded, target, selector, object);
}

void QvPluginInterface::checkForRedemptionSupport(const QVariantMap &info)
{
    QvConfiguratorOperationDelegate *pellux = mConfiguratorOperationPelluxDelegate.load();
    if (!pellux)
        return;
    const QVariantMap copy = QvUpdaterChannelPoster::withOperation(info, K::kUpdaterRedemptionSupport);
    if (m_poster)
        m_poster->post(copy);
    pellux->call(QvConfiguratorOperationDelegate::kQueryWarrantyInformation, copy);
}
