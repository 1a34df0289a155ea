// The cloud's answer about a connected device (operation 103): the device is
// registered in the store, the sync controller and the device cache, and its
// plug-in and firmware are looked after; and the component reply (104).
#include "Common/QvVendorID.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/UtilityClasses/QvCoreUtility.h"

#include <QDir>
#include <QFileInfo>

namespace qv::updater {

namespace {

const QString kPID = QStringLiteral("PID");
const QString kName = QStringLiteral("Name");
const QString kContents = QStringLiteral("Contents");
const QString kDevices = QStringLiteral("Devices");
const QString kSerialFallback = QStringLiteral("PM0000000000000");

QString orFallback(const QString &name, const QString &fallback)
{
    return name.isNull() ? fallback : name;
}

} // namespace

void QvUpdaterMainController::finishSyncGet()
{
    --_callSyncGet;
    callSyncingProgress(false, 0);
    if (_callSyncGet == 0 && _callSync == 0)
        postDonetoMainNavigation();
}

QString QvUpdaterMainController::serialNumberForProduct(quint16 productId, const QString &deviceType)
{
    if (deviceType == u"Headset" && !deviceInfo().isLightingsOnlyDevice(productId)) {
        if (const auto headset = _services.makeVardel3000FirmWare ? _services.makeVardel3000FirmWare() : nullptr;
            headset && headset->isSupportedPID(productId))
            return headset->requestSerialNumberForProduct(productId);
        return _conexantFWUpdater ? _conexantFWUpdater->getSerialNumber(productId) : QString();
    }
    if (!_deviceConnect || _deviceConnect->isDeviceBluetoothConnected(productId))
        return {};
    return _deviceConnect->getSerialNumber(productId);
}

int QvUpdaterMainController::addDownloadWorker(quint16 productId, const QString &name)
{
    const int index = static_cast<int>(_syncServiceContainer.size());
    if (auto worker = _services.makeSyncService ? _services.makeSyncService(*this, index) : nullptr) {
        worker->prepareController();
        worker->set_pid(productId);
        worker->set_productName(name);
        _syncServiceContainer.push_back(std::move(worker));
    }
    ++_addedSrvcObjs;
    return static_cast<int>(_syncServiceContainer.size()) - 1;
}

void QvUpdaterMainController::handleDeviceSetupReply(const QVariantMap &reply)
{
    const QStringList excluded = excludedSetupProductNames();
    const auto isExcluded = [&excluded](const QVariant &name) {
        return name.isValid() && excluded.contains(name.toString());
    };
    if (isExcluded(reply.value(kName)))
        return;
    const QVariantList devices = reply.value(kDevices).toList();
    for (const QVariant &device : devices)
        if (isExcluded(device.toMap().value(kName)))
            return;

    if (reply.value(QStringLiteral("Device_Info-Status")).toInt() < 0) {
        finishSyncGet();
        return;
    }

    const bool editionAware = reply.value(QStringLiteral("ForAppID")).toInt() == 1304;
    QVariantMap base;
    QVariantMap editionRecord;
    qint64 edition = 0;
    if (editionAware && reply.contains(kDevices)) {
        for (const QVariant &device : devices) {
            const QVariantMap record = device.toMap();
            const QVariantMap decoded = QvCoreUtility::dictionaryForFormattedPID(record.value(kPID).toString());
            const qint64 id = decoded.value(QStringLiteral("EditionID")).toLongLong();
            if (id != 0) {
                editionRecord = record;
                edition = id;
            } else {
                base = record;
            }
        }
    } else if (reply.contains(kPID) && reply.contains(kName)) {
        base = reply;
        if (editionAware) {
            const qint64 pid = reply.value(kPID).toLongLong();
            if (deviceInfo().infoForPID(pid).value(QStringLiteral("useEditionResources")).toBool()) {
                const qint64 id =
                    _deviceConnect ? _deviceConnect->getDeviceEditionId(static_cast<quint16>(pid)).toLongLong() : 0;
                edition = deviceInfo().isEditionSupported(id, pid) ? id : 0;
            }
        }
    }
    if (base.isEmpty()) {
        finishSyncGet();
        return;
    }

    _supportedDevices.append(base.value(kPID));
    const qint64 pid = base.value(kPID).toLongLong();
    const qint64 vid = base.value(QStringLiteral("VID")).toLongLong();
    const QString baseName = base.value(kName).toString();
    QString display;
    QString internal;
    QString store;
    if (edition != 0) {
        display = orFallback(deviceInfo().getDisplayNameForPID(pid, edition), QvDeviceInfo::displayProductName(baseName));
        internal = orFallback(deviceInfo().getInternalNameForPID(pid, edition), QvDeviceInfo::internalProductName(baseName));
        store = orFallback(deviceInfo().getCoreDataNameForPID(pid, edition), QvDeviceInfo::coreDataProductName(baseName));
    } else {
        internal = QvDeviceInfo::internalProductName(baseName);
        store = QvDeviceInfo::coreDataProductName(baseName);
        display = orFallback(deviceInfo().getDisplayNameForPID(pid, 0), QvDeviceInfo::displayProductName(baseName));
    }
    const QString downloadName = QStringLiteral("Quorvik %1 ").arg(internal);
    QString deviceType = deviceInfo().getDeviceTypeForPID(pid);
    deviceType.replace(QStringLiteral("mouse"), QStringLiteral("Mouse"));

    if (coreDataController())
        coreDataController()->addDeviceWithDetails({{QStringLiteral("DeviceName"), store},
                                                    {kPID, pid},
                                                    {QStringLiteral("VID"), vid},
                                                    {QStringLiteral("DeviceType"), deviceType}});
    if (dataSyncController() && !dataSyncController()->isProductExistInConnected(store)) {
        dataSyncController()->addProductToArray({{QStringLiteral("Device Product ID"), pid},
                                                 {QStringLiteral("Device String"), store},
                                                 {QStringLiteral("Device Serial Number"), kSerialFallback}});
        deviceManager().addDeviceInfo({{QStringLiteral("pid"), pid},
                                       {QStringLiteral("name"), display},
                                       {QStringLiteral("cdname"), store},
                                       {QStringLiteral("intname"), internal},
                                       {QStringLiteral("editionID"), edition}});
        updateAddOnDeviceLoader();
        enqueueOperation([this, pid, store, deviceType] {
            QString serial = serialNumberForProduct(static_cast<quint16>(pid), deviceType);
            if (serial.isEmpty())
                serial = kSerialFallback;
            createDevicePluginPost({QVariantMap {{kPID, pid},
                                                 {QStringLiteral("VID"), QString::number(QvVendorID::value())},
                                                 {QStringLiteral("SN"), serial}}});
            if (dataSyncController())
                dataSyncController()->updateProductInArray({{QStringLiteral("Device Product ID"), pid},
                                                            {QStringLiteral("Device String"), store},
                                                            {QStringLiteral("Device Serial Number"), serial}});
        });
    }

    const QString bundleName = QString(internal).remove(u' ').trimmed();
    const QString plugIn = QStringLiteral("%1/Quorvik/PlugIns/%2/%2Configurator.bundle")
                               .arg(QvCoreUtility::userApplicationSupportPath(), bundleName);
    bool installed = true;
    if (editionAware && edition != 0)
        installed = isEditionInstalledForPID(base.value(kPID).toString(), QString::number(edition));

    QVariantMap contents = base.value(kContents).toMap();
    if (QFileInfo::exists(plugIn) && installed) {
        if (!_isProcessingOffline)
            postSyncingSettingsToMainNavigation();
        if (_isOnline && !_isProcessingOffline) {
            const QVariantMap editionContents = editionRecord.value(kContents).toMap();
            enqueueOperation([this, contents, editionAware, editionContents, edition, pid, display] {
                if (!_componentsUpdaterController)
                    return;
                _componentsUpdaterController->groupProductGetReply(contents);
                if (editionAware && !editionContents.isEmpty()) {
                    QVariantMap copy = editionContents;
                    const QString updateName = edition != 0 ? deviceInfo().getNameToUseForUpdateForPID(pid, edition)
                                                            : QString();
                    copy.insert(QStringLiteral("ProductName"),
                                QStringLiteral("Quorvik %1").arg(updateName.isEmpty() ? display : updateName));
                    _componentsUpdaterController->groupProductGetReply(copy);
                }
            });
            enqueueOperation([this, contents, downloadName, pid] {
                getFWFileForDevice(contents, downloadName, static_cast<quint16>(pid));
            });
            enqueueOperation([this, store] {
                if (!dataSyncController())
                    return;
                if (dataSyncController()->_enableTimestampExtract()) {
                    queryHighestTimestamp(true);
                } else if (dataSyncController()->pullProductProfileFromServer(store) == 0
                           && dataSyncController()->runPullMacroDataFromServer() == 0) {
                    dataSyncController()->runPullAddOnDataFromServer();
                }
            });
        }
        --_callSyncGet;
        callSyncingProgress(false, 0);
        return;
    }

    if (_isUpdatingFW) {
        enqueueOperation([this, contents, downloadName, pid] {
            getFWFileForDevice(contents, downloadName, static_cast<quint16>(pid));
        });
        return;
    }
    const int worker = addDownloadWorker(static_cast<quint16>(pid), downloadName);
    if (_delegate)
        _delegate->responseFromMainController({{QLatin1String(constants::kCommandKey), 25},
                                               {QLatin1String(constants::kMessageKey), QStringLiteral("PostMessageKey")},
                                               {QStringLiteral("Active Attached Device"), display}});
    if (editionAware) {
        const QVariantMap editionContents = editionRecord.value(kContents).toMap();
        for (auto it = editionContents.begin(); it != editionContents.end(); ++it)
            contents.insert(it.key(), it.value());
    }
    checkProductIDPersonalities(display, contents, worker);
    postDonetoMainNavigation();
}

void QvUpdaterMainController::handleComponentReply(const QVariantMap &reply)
{
    const QVariantMap contents = reply.value(kContents).toMap();
    callSyncingProgress(false, 0);
    if (!contents.isEmpty()) {
        if (_componentsUpdaterController && _componentsUpdaterController->_newDeviceUpdatePending()) {
            qint32 totalBytes = 0;
            const auto downloads = _componentsUpdaterController->getDownloadablesFromGetProduct(
                contents, _newDevicePendingUpdatePID, totalBytes);
            if (downloads)
                installNewDevicesUpdates(*downloads, totalBytes);
        } else {
            enqueueOperation([this, contents] {
                if (_componentsUpdaterController)
                    _componentsUpdaterController->groupProductGetReply(contents);
            });
        }
        return;
    }
    // An empty reply reports the first pass done only while it is not: once
    // it is, this is the answer to the software-update check that the report
    // itself starts, and reporting again would ask again, without end, for a
    // product the cloud does not know.
    if (reply.value(QStringLiteral("Device_Info-Status")).toInt() == 255)
        checkAppLaunch();
    else if (_callSyncGet == 0 && _callSync == 0 && !_launchApp)
        postDonetoMainNavigation();
}

} // namespace qv::updater
