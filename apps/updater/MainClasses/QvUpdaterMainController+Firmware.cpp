// Firmware packages and versions: the download of the firmware component of
// a product reply, the downloaded package handed to the firmware file
// manager with the component record it is checked against, and the devices'
// versions in the firmware list. Main thread.
#include "apps/updater/Components/QvPackageSyncService.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

#include <QFileInfo>

namespace qv::updater {

void QvUpdaterMainController::getFWFileForDevice(const QVariantMap &contents, const QString &deviceName,
                                                 quint16 productId)
{
    QString component;
    for (auto it = contents.cbegin(); it != contents.cend(); ++it)
        if (it.key().endsWith(QStringLiteral("Firmware"))) {
            component = it.key();
            break;
        }
    if (component.isEmpty())
        return;
    const QVariantMap record = contents.value(component).toMap();
    const int index = int(_syncServiceContainer.size());
    std::unique_ptr<QvSyncService> made = _services.makeSyncService ? _services.makeSyncService(*this, index) : nullptr;
    if (!made)
        return;
    made->prepareController();
    auto *worker = dynamic_cast<QvPackageSyncService *>(made.get());
    if (worker)
        worker->set_isFWonly(true);
    made->set_pid(productId);
    made->set_productName(deviceName);
    if (_forceFlashFW) {
        _forceFlashProductName = deviceName;
        _forceFlashProductID = productId;
    }
    if (worker && record.contains(QStringLiteral("PackageVersion")))
        worker->set_fwversionStr(record.value(QStringLiteral("PackageVersion")).toString());
    if (worker && record.contains(QStringLiteral("FileSize")))
        worker->set_totalBytesToDL(record.value(QStringLiteral("FileSize")).toLongLong());
    _syncServiceContainer.push_back(std::move(made));
    _fwPackageRecords.insert(productId, record);
    QVariantMap request {{QStringLiteral("Component Records"), QVariantMap {{component, record}}}};
    if (record.contains(QStringLiteral("Version")))
        request.insert(QStringLiteral("FW Version in server"), record.value(QStringLiteral("Version")));
    if (record.contains(QStringLiteral("DownloadURL")))
        request.insert(QStringLiteral("URLs to Download"),
                       QVariantMap {{component, record.value(QStringLiteral("DownloadURL"))}});
    if (record.contains(QStringLiteral("FileSize")))
        request.insert(QStringLiteral("Total Bytes to Download"), record.value(QStringLiteral("FileSize")).toLongLong());
    if (worker)
        worker->downloadDeviceComponents(request);
}

void QvUpdaterMainController::detectedFWFilePath(const QString &path, quint16 productId, const QString &fwVersion,
                                                 const QString &productName)
{
    if (_qvFWFileMgr)
        _qvFWFileMgr->addFWDict(productId, path, fwVersion, productName, _fwPackageRecords.value(productId));
}

void QvUpdaterMainController::informFinishDLFWOnly()
{
    if (_qvFWFileMgr)
        _qvFWFileMgr->launchMoveUnzipInThread();
}

void QvUpdaterMainController::runGetDeviceFW()
{
    getDeviceFWVersion();
}

void QvUpdaterMainController::getDeviceFWVersion()
{
    if (QFileInfo(QvFWFileManager::listPath()).isFile()) {
        QVariantMap list = QvFWFileManager::readList();
        for (auto it = list.begin(); it != list.end(); ++it) {
            const QString version = getFWVersionForDevice(quint16(it.key().toUInt()));
            if (version.isNull())
                continue;
            QVariantMap record = it.value().toMap();
            record.insert(QStringLiteral("Device version"), version);
            it.value() = record;
        }
        (void)QvFWFileManager::writeList(list);
    }
    if (_forceFlashFW && !_forceFlashProductName.isEmpty())
        forceFlashStart();
    notifyUIForSWUpdates();
}

QString QvUpdaterMainController::getFWVersionForDevice(quint16 productId)
{
    if (!_conexantFWUpdater && _services.makeConexantFWUpdater)
        _conexantFWUpdater = _services.makeConexantFWUpdater(*this);
    if (_conexantFWUpdater && _conexantFWUpdater->isSupportedPID(productId))
        return _conexantFWUpdater->getFormedFWString(productId);
    if (!_deviceConnect || _deviceConnect->isDeviceBluetoothConnected(productId))
        return {};
    return _deviceConnect->getFWVersion(productId);
}

} // namespace qv::updater
