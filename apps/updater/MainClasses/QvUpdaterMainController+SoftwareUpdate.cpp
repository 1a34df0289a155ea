// The software update flow: the update check, the user's selection worked
// through one firmware entry at a time and then the software packages, the
// packages a new device needs, and the ends of the suite and device
// installations with their reports to the configurator and to the update
// window. Main thread.
#include "apps/updater/Components/QvControllerDownloadReports.h"
#include "apps/updater/Components/QvInstallSWUpdateService.h"
#include "apps/updater/Components/QvInstallerService.h"
#include "apps/updater/Components/QvPackageDownload.h"
#include "apps/updater/Components/QvPackageSyncService.h"
#include "apps/updater/Components/QvSWUpdateService.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/Services/QvProductService.h"
#include "apps/updater/UpdateWindows/QvUpdateSignalKeys.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace qv::updater {

namespace {

const QString kArray = QStringLiteral("PELLUX_NEW_UPDATE_ARRAY");
const QString kEntryName = QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_NAME");
const QString kEntryCurrent = QStringLiteral("PELLUX_NEW_UPDATE_CURRENT_VERSION");
const QString kEntryChangeLog = QStringLiteral("PELLUX_NEW_UPDATE_CHANGE_LOG");
const QString kEntryLatest = QStringLiteral("PELLUX_NEW_UPDATE_LATEST_VERSION");
const QString kEntryFlag = QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_FLAG");
const QString kGroupFlag = QStringLiteral("PELLUX_NEW_UPDATE_FLAG");
const QString kProductID = QStringLiteral("ProductID");
const QString kName = QStringLiteral("Name");
const QString kVersion = QStringLiteral("Version");
const QString kComponent = QStringLiteral("component");
const QString kDownloadURL = QStringLiteral("DownloadURL");
const QString kFileSize = QStringLiteral("FileSize");
const QString kNewDevicePID = QStringLiteral("PELLUX_NEW_DEVICE_PID");
const QString kMessage = QLatin1String(constants::kMessageKey);

// The keys of a component that travel with its download to the installer's
// package check.
constexpr const char *kCheckKeys[] = {"FileSize", "SHA256", "Signature"};

qint32 clamp32(quint64 value)
{
    return qint32(std::min<quint64>(value, quint64(std::numeric_limits<qint32>::max())));
}

} // namespace

QString QvUpdaterMainController::dataStorePath()
{
    return Paths::map(QStringLiteral("/Library/Application Support/Quorvik/Shared/.qvData/QvDataStore"));
}

QString QvUpdaterMainController::dataStoreBackupPath()
{
    return dataStorePath() + QStringLiteral(".backup");
}

void QvUpdaterMainController::fetchForSWUpdates()
{
    if (_isLogin)
        _productServiceController->callProductGetForPellux();
    else
        _pendingProductGetCall = true;
}

void QvUpdaterMainController::installAllUpdatesActionFromConfigurator()
{
    _userUpdateInformation.clear();
    const QVariantMap groups =
        _componentsUpdaterController ? _componentsUpdaterController->currentComponentGroups() : QVariantMap {};
    if (groups.isEmpty())
        return;
    QVariantList entries;
    for (const QVariant &value : groups) {
        const QVariantMap group = value.toMap();
        if (!group.value(kGroupFlag).toBool())
            continue;
        const QString name = group.value(kName).toString();
        QVariantMap entry {{kEntryName, name},
                           {kEntryCurrent, group.value(kVersion)},
                           {kEntryChangeLog, QStringLiteral("THIS IS AN UPDATE FOR %1").arg(name)},
                           {kEntryLatest, group.value(kEntryLatest)},
                           {kEntryFlag, 1}};
        if (group.contains(kProductID))
            entry.insert(kProductID, group.value(kProductID));
        entries.append(entry);
    }
    _userUpdateInformation.insert(kArray, entries);
    updateLauncher();
}

QVariantMap QvUpdaterMainController::isFWAvailable(QVariantList &downloads, quint64 &totalBytes, bool &firmware)
{
    firmware = false;
    _isRestartRequired = _isDataStoreDeleteRequired = _isKextDeleteRequired = false;
    _swUpdateInstallFailed = false;
    if (_userUpdateInformation.isEmpty() || !_componentsUpdaterController)
        return {};
    QVariantList entries = _userUpdateInformation.value(kArray).toList();
    const QVariantMap groups = _componentsUpdaterController->currentComponentGroups();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QVariantMap entry = entries.at(i).toMap();
        if (entry.value(kEntryFlag).toInt() == 0)
            continue;
        const QString name = entry.value(kEntryName).toString();
        _upgradedComponent.append(name);
        if (name.endsWith(QStringLiteral("Firmware"))) {
            firmware = true;
            entries.removeAt(i);
            _userUpdateInformation.insert(kArray, entries);
            return entry;
        }
        const QVariantMap components = groups.value(name).toMap().value(kComponent).toMap();
        for (const QVariant &value : components) {
            const QVariantMap component = value.toMap();
            if (!component.contains(kDownloadURL) || !component.contains(kName))
                continue;
            const QString componentName = component.value(kName).toString();
            if (componentName == QStringLiteral("QuorvikHid"))
                _isRestartRequired = _isKextDeleteRequired = true;
            if (component.value(QStringLiteral("RebootRequired")).toBool())
                _isRestartRequired = true;
            if (componentName == QStringLiteral("QvCoreStorage"))
                _isDataStoreDeleteRequired = _isRestartRequired = true;
            totalBytes += component.value(kFileSize).toString().toULongLong();
            QVariantMap download {{kDownloadURL, component.value(kDownloadURL)}, {kName, componentName}};
            for (const char *key : kCheckKeys)
                if (component.contains(QLatin1String(key)))
                    download.insert(QLatin1String(key), component.value(QLatin1String(key)));
            downloads.append(download);
        }
    }
    return {};
}

void QvUpdaterMainController::updateLauncher()
{
    if (_userUpdateInformation.isEmpty() || !_userUpdateInformation.contains(kArray))
        return;
    QVariantList downloads;
    quint64 totalBytes = 0;
    bool firmware = false;
    const QVariantMap entry = isFWAvailable(downloads, totalBytes, firmware);
    if (firmware) {
        // The software is collected again when the launcher next runs.
        startFirmwareUpdate(entry);
        return;
    }
    startSoftwareDownloads(downloads, totalBytes, _isRestartRequired && _isKextDeleteRequired);
}

void QvUpdaterMainController::startFirmwareUpdate(const QVariantMap &entry)
{
    _isUpdatingFW = true;
    const QVariantMap list = QvFWFileManager::readList();
    const quint16 productId = quint16(entry.value(kProductID).toString().toUInt());
    const QString productName =
        list.value(QString::number(productId)).toMap().value(QStringLiteral("ProductName")).toString();
    if (_conexantFWUpdater && _conexantFWUpdater->isSupportedPID(productId)) {
        if (_services.makeConexantFWUpdater)
            _conexantFWUpdater = _services.makeConexantFWUpdater(*this);
        _forceFlashProductName = productName;
        _forceFlashProductID = productId;
        _forceFlashFW = false;
        startFlashing();
        return;
    }
    _fwUpdater = _services.makeFWUpdater ? _services.makeFWUpdater(*this) : nullptr;
    if (!_fwUpdater)
        return;
    _fwUpdater->set_isConnected(true);
    _fwUpdater->set_productName(productName);
    _fwUpdater->set_productID(productId);
    (void)_fwUpdater->turnToBootloader(productId, false);
}

void QvUpdaterMainController::startSoftwareDownloads(const QVariantList &downloads, quint64 totalBytes,
                                                     bool removeOldDriver)
{
    // The downloader that goes first empties the download folder.
    _swUpdateServiceController.reset();
    if (!_swUpdateReports) {
        QvControllerDownloadReports::Installs installs;
        installs.suite = [this](const QStringList &packages) { performInstallationForSWUpdates(packages, 0); };
        installs.addOnArchive = [](const QString &) {
            // The add-on syncer unpacks the download folder's archives once
            // the installation is over.
        };
        _swUpdateReports = std::make_unique<QvControllerDownloadReports>(*this, deviceManager(), std::move(installs));
    }
    _swUpdateServiceController = std::make_unique<QvSWUpdateService>(_swUpdateReports.get());
    _installSWUpdateController = std::make_unique<QvInstallSWUpdateService>(this);
    if (downloads.isEmpty()) {
        postSWUpdateInstallStatus(0, 0, true);
        return;
    }
    _swUpdateServiceController->set_totalBytesToDL(qint64(std::min<quint64>(
        totalBytes, quint64(std::numeric_limits<qint64>::max()))));
    postSWUpdateSignal({{QLatin1String(updatesignal::kTotalBytes), clamp32(totalBytes)},
                        {QLatin1String(updatesignal::kDownloadedBytes), 0},
                        {QLatin1String(updatesignal::kDownloadFlag), false}});
    if (!_installSWUpdateController->AuthorizationRight()) {
        _installSWUpdateController->SWupdaterAuthorizationFree();
        if (_delegate)
            _delegate->responseFromMainController({{QLatin1String(constants::kCommandKey), 16}});
        return;
    }
    if (removeOldDriver) {
        _installSWUpdateController->set_deleteKext(true);
        _isRestartRequired = true;
    }
    QVariantMap urls;
    QVariantMap records;
    for (const QVariant &value : downloads) {
        const QVariantMap download = value.toMap();
        const QString name = download.value(kName).toString();
        urls.insert(name, download.value(kDownloadURL));
        records.insert(name, download);
    }
    _swUpdateServiceController->setComponentRecords(records);
    _swUpdateServiceController->startDownloads(urls);
}

void QvUpdaterMainController::postSWUpdateSignal(const QVariantMap &keys)
{
    if (!_delegate)
        return;
    QVariantMap signal = keys;
    signal.insert(QLatin1String(constants::kCommandKey), 10);
    _delegate->responseFromMainController(signal);
}

void QvUpdaterMainController::installNewDevicesActionFromConfigurator(const QVariantMap &message)
{
    if (!message.contains(kNewDevicePID))
        return;
    _newDevicePendingUpdatePID = quint16(message.value(kNewDevicePID).toUInt());
    if (_componentsUpdaterController)
        _componentsUpdaterController->set_newDeviceUpdatePending(true);
    _productServiceController->callProductGetForPellux();
}

void QvUpdaterMainController::installNewVelmora20DevicesActionFromConfigurator(const QVariantMap &message)
{
    const QVariantMap device = message.value(QStringLiteral("PELLUX_DEVICE_TO_UPDATE_DICT")).toMap();
    if (device.contains(kNewDevicePID))
        installNewDevicesActionFromConfigurator(device);
}

void QvUpdaterMainController::installNewDevicesUpdates(const QVariantList &downloads, qint32 totalBytes)
{
    // A new device's packages never act on what the last selection pass
    // found: only its own driver sets the flags here.
    _isRestartRequired = _isDataStoreDeleteRequired = _isKextDeleteRequired = false;
    _swUpdateInstallFailed = false;
    const bool removeOldDriver = !deviceInfo().skipQuorvikHIDInstallForPID(_newDevicePendingUpdatePID);
    startSoftwareDownloads(downloads, quint64(std::max<qint32>(totalBytes, 0)), removeOldDriver);
}

void QvUpdaterMainController::deleteObjectsInContainers(bool cancelDownloads)
{
    if (!_syncServiceContainer.empty()) {
        if (cancelDownloads)
            for (const std::unique_ptr<QvSyncService> &worker : _syncServiceContainer)
                if (worker->getDownloadStatus())
                    worker->cancelDownload(true);
        _syncServiceContainer.clear();
    }
    if (!cancelDownloads) {
        // An installer may be the one reporting: it goes once its report is over.
        for (std::unique_ptr<QvInstallerService> &installer : _installerContainer)
            installer.release()->deleteLater();
        _installerContainer.clear();
    }
}

void QvUpdaterMainController::performInstallUpdates(const QStringList &packages, quint16 productId,
                                                    const QString &productName, quint8 serviceIndex)
{
    if (packages.isEmpty())
        return;
    if (_delegate)
        _delegate->responseFromMainController(
            {{QLatin1String(constants::kCommandKey), 5}, {kMessage, QStringLiteral("PostMessageKey")}});
    auto installer = std::make_unique<QvInstallerService>(this);
    installer->set_currentProduct(productName);
    installer->set_currentPID(productId);
    installer->set_ptrIdx(quint8(_installerContainer.size()));
    if (serviceIndex < _syncServiceContainer.size())
        if (auto *worker = dynamic_cast<QvPackageSyncService *>(_syncServiceContainer.at(serviceIndex).get()))
            installer->setPackageRecords(worker->packageRecords());
    QvInstallerService *started = installer.get();
    _installerContainer.push_back(std::move(installer));
    started->beginSilentInstallUsingCredential(QString(), packages);
}

void QvUpdaterMainController::postInstallUpdate(int total, int done, quint16 productId, const QString &productName,
                                                bool isFinish)
{
    (void)productName; // the device manager names the product
    if (!_notificationHandler)
        return;
    QVariantMap record {{QStringLiteral("PELLUX_NUMBER_OF_COMPONENTS_TO_INSTALL"), total},
                        {QStringLiteral("PELLUX_NUMBER_OF_COMPONENTS_INSTALLED"), done},
                        {QStringLiteral("PELLUX_INSTALL_PID"), productId},
                        {QStringLiteral("PELLUX_INSTALL_EDITION_ID"), deviceManager().editionIDForPID(productId)},
                        {QStringLiteral("PELLUX_IS_FINISH_INSTALLING"), isFinish}};
    if (const QString name = deviceManager().displayNameForPID(productId); !name.isEmpty())
        record.insert(QStringLiteral("PELLUX_INSTALL_PRODUCT_NAME"), name);
    _notificationHandler->postInstallUpdateNotification({record});
}

void QvUpdaterMainController::informSuccessInstallationForPID(quint16 productId, quint8 index)
{
    (void)index;
    if (_delegate)
        _delegate->responseFromMainController(
            {{QLatin1String(constants::kCommandKey), 6}, {kMessage, QStringLiteral("PostMessageKey")}});
    finishDeviceInstallation(productId);
}

void QvUpdaterMainController::informFailedInstallationForPID(quint16 productId, quint8 index,
                                                             const QStringList &messages)
{
    (void)index;
    // No "installed" balloon; the rest goes on as after a success, so the
    // containers and counts stay right.
    for (const QString &message : messages)
        qWarning("%s", qPrintable(message));
    finishDeviceInstallation(productId);
}

void QvUpdaterMainController::finishDeviceInstallation(quint16 productId)
{
    if (_callSyncGet > 0)
        --_callSyncGet;
    if (_services.addOnSyncer)
        _services.addOnSyncer->unzipDownloadedFiles();
    callSyncingProgress(false, 0);
    if (_componentsUpdaterController)
        _componentsUpdaterController->registerComponents();
    _productServiceController->callProductGetForPellux();
    if (_isOnline) {
        // The per-device request waits on a timer, not on the main thread.
        const std::weak_ptr<int> alive = _lifetime;
        qv::MainQueueTimer::after(constants::kPerDeviceRequestDelay, [this, alive, productId] {
            if (!alive.expired())
                managePelluxServices({QVariantMap {{QStringLiteral("Device Product ID"), productId}}, 1001});
        });
    }
    if (!_isProcessingOffline && dataSyncController()) {
        const QString product = dataSyncController()->getProductNameForPID(productId);
        if (!product.isEmpty() && dataSyncController()->runPullMacroDataFromServer() == 0
            && dataSyncController()->pullProductProfileFromServer(product) == 0)
            dataSyncController()->runPullAddOnDataFromServer();
    }
    if (_addedSrvcObjs > 0)
        --_addedSrvcObjs;
    if (_addedSrvcObjs == 0 && !_installerContainer.empty()) {
        deleteObjectsInContainers(false);
        if (_installerContainer.empty())
            QDir(QvPackageDownload::folder()).removeRecursively();
    }
    if (_qvFWFileMgr)
        _qvFWFileMgr->launchMoveUnzipInThread();
}

void QvUpdaterMainController::performInstallationForSWUpdates(const QStringList &packages,
                                                              int currentComponentCountOperated)
{
    enqueueOperation([this, packages, currentComponentCountOperated] {
        if (!_installSWUpdateController)
            return;
        if (_swUpdateServiceController)
            _installSWUpdateController->setPackageRecords(_swUpdateServiceController->packageRecords());
        if (_isDataStoreDeleteRequired)
            backUpDataStore();
        _installSWUpdateController->installComponents(packages, unsigned(currentComponentCountOperated));
    });
}

void QvUpdaterMainController::backUpDataStore()
{
    // The new store component opens the store where it is; the copy beside
    // it keeps the user's local and offline data should it not.
    const QString store = dataStorePath();
    if (!QFileInfo(store).isFile())
        return;
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString from = store + suffix;
        const QString to = dataStoreBackupPath() + suffix;
        QFile::remove(to);
        if (QFileInfo(from).isFile() && !QFile::copy(from, to))
            qWarning("The configuration store could not be copied to %s", qPrintable(to));
    }
}

void QvUpdaterMainController::postSWUpdateInstallStatus(unsigned done, unsigned expected, bool isFinish)
{
    const auto number = [](unsigned value) { return qint32(std::min<unsigned>(value, unsigned(INT32_MAX))); };
    postSWUpdateSignal({{QLatin1String(updatesignal::kComponentsToInstall), number(expected)},
                        {QLatin1String(updatesignal::kInstalledComponents), number(done)},
                        {QLatin1String(updatesignal::kRestartRequired), _isRestartRequired},
                        {QLatin1String(updatesignal::kInstallFlag), isFinish},
                        {QLatin1String(updatesignal::kFirmwareFailed), _fwupdateCancelled},
                        {QLatin1String(updatesignal::kInstallFailed), _swUpdateInstallFailed}});
    // The configurator's list and the engine follow the suite's installation
    // as they follow a device's (the engine rescans its plug-ins at the end).
    postInstallUpdate(int(number(expected)), int(number(done)), 0, QString(), isFinish);
}

void QvUpdaterMainController::informSuccessDLandInstallSWUpdate()
{
    if (_services.addOnSyncer)
        _services.addOnSyncer->unzipDownloadedFiles();
    for (const QString &name : std::as_const(_upgradedComponent)) {
        if (name == QStringLiteral("Quorvik Skarn Add On")) {
            if (_componentsUpdaterController)
                _componentsUpdaterController->registerComponents();
        } else if (coreDataController()) {
            (void)coreDataController()->updateComponentGroupVersion(name);
        }
    }
    _upgradedComponent.clear();
    if (QDir folder(QvPackageDownload::folder()); folder.exists())
        folder.removeRecursively();
    // The store file stays where it is (its copy was made before the
    // installation): nothing here runs with raised rights.
    postSWUpdateInstallStatus(0, 0, true);
}

void QvUpdaterMainController::informFailedSWUpdate(const QStringList &messages)
{
    for (const QString &message : messages)
        qWarning("%s", qPrintable(message));
    _swUpdateInstallFailed = true;
    // No group version moves on: the groups are offered again next time.
    _upgradedComponent.clear();
    postSWUpdateInstallStatus(0, 0, true);
}

} // namespace qv::updater
