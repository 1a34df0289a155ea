// Devices arriving and leaving, as the detector reports them: the cloud's
// device queries, the offline settings restore, the removed-device notice,
// the cancelled download and the plug-in and plug-out reports.
#include "Common/QvVendorID.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

namespace qv::updater {

namespace {

const QString kProductID = QStringLiteral("Device Product ID");
const QString kDeviceString = QStringLiteral("Device String");
constexpr int kDeviceQuery = 1001;
constexpr int kPluginReport = 10;
constexpr int kPlugoutReport = 11;
const QString kUnknownSerial = QStringLiteral("PM0000000000000");

} // namespace

void QvUpdaterMainController::restoreOfflineSettings(quint16 productId)
{
    const bool offlineMode = offlineService() && offlineService()->offlineMode();
    const bool restore = _isLogin && (!_isOnline || offlineMode);
    if (restore && dataSyncController() && dataSyncController()->isOfflineAllSettingsExist(productId))
        dataSyncController()->backOfflineToAllSettings(QString::number(productId));
}

void QvUpdaterMainController::deviceFoundForPID(quint16 productId)
{
    if (_isUpdatingFW)
        return;
    restoreOfflineSettings(productId);
    if (dataSyncController())
        dataSyncController()->loadLocalDataForPID(productId);
    if (_isOnline)
        managePelluxServices({QVariantMap {{kProductID, productId}}, kDeviceQuery});
}

void QvUpdaterMainController::deviceFound(const QVariantList &devices)
{
    if (_isUpdatingFW)
        return;
    for (const QVariant &device : devices) {
        const QVariantMap entry = device.toMap();
        if (_isOnline)
            managePelluxServices({entry, kDeviceQuery});
        restoreOfflineSettings(quint16(entry.value(kProductID).toUInt()));
    }
}

void QvUpdaterMainController::noDeviceFound()
{
    postDonetoMainNavigation();
}

void QvUpdaterMainController::informDeviceRemovalClient(const QVariantMap &device)
{
    if (_isUpdatingFW)
        return;
    const quint16 productId = quint16(device.value(kProductID).toUInt());
    if (notificationHandler())
        notificationHandler()->postDeviceDisconnectedNotification({
            {QStringLiteral("PELLUX_NEW_DEVICE_PRODUCT_NAME"), device.value(kDeviceString)},
            {QStringLiteral("PELLUX_NEW_DEVICE_PID"), device.value(kProductID)},
            {QStringLiteral("PELLUX_DEVICE_NEEDS_UPDATE"), true},
        });
    // Only the product's first worker is looked at.
    for (const std::unique_ptr<QvSyncService> &worker : _syncServiceContainer) {
        if (worker->_pid() != productId)
            continue;
        if (worker->getDownloadStatus())
            worker->cancelDownload(false);
        break;
    }
    QvDataSyncMainController *sync = dataSyncController();
    const QString name = sync && !device.isEmpty() ? sync->getProductNameForPID(productId) : QString();
    if (!name.isEmpty()) {
        if (componentsUpdater())
            componentsUpdater()->removeDeviceFWInList(name);
        removeInSupportedDevicesArray(productId);
        QString serial = sync->getSerialNumberForPID(productId);
        if (serial.isEmpty())
            serial = kUnknownSerial;
        createDevicePlugoutPost({QVariantMap {
            {QStringLiteral("PID"), device.value(kProductID)},
            {QStringLiteral("VID"), QString::number(QvVendorID::value())},
            {QStringLiteral("SN"), serial},
        }});
        sync->removePIDinArray(productId);
        deviceManager().removeDeviceInfoForPID(productId);
        updateAddOnDeviceLoader();
    }
    notifyUIForSWUpdates();
}

void QvUpdaterMainController::removeInSupportedDevicesArray(quint16 productId)
{
    for (qsizetype i = 0; i < _supportedDevices.size(); ++i)
        if (_supportedDevices.at(i).toInt() == productId) {
            _supportedDevices.removeAt(i);
            return;
        }
}

void QvUpdaterMainController::queueDeviceReports(const QVariantList &devices, int postType)
{
    for (const QVariant &device : devices) {
        const QVariantMap entry = device.toMap();
        enqueuePost({{QStringLiteral("PID"), QString::number(entry.value(QStringLiteral("PID")).toLongLong())},
                     {QStringLiteral("SN"), entry.value(QStringLiteral("SN"))},
                     {QStringLiteral("VID"), entry.value(QStringLiteral("VID"))}},
                    postType);
    }
}

void QvUpdaterMainController::createDevicePluginPost(const QVariantList &devices)
{
    queueDeviceReports(devices, kPluginReport);
}

void QvUpdaterMainController::createDevicePlugoutPost(const QVariantList &devices)
{
    queueDeviceReports(devices, kPlugoutReport);
}

bool QvUpdaterMainController::checkifconnected(const QString &productName)
{
    return dataSyncController() && dataSyncController()->isProductExistInConnected(productName);
}

bool QvUpdaterMainController::checkifconnectedUsingBluetooth(const QString &productName)
{
    return _deviceConnect && _deviceConnect->isDeviceNameBluetoothConnected(productName);
}

} // namespace qv::updater
