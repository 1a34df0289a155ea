#include "apps/updater/Components/QvPackageSyncService.h"

#include "apps/updater/Components/QvAddOnArchiveHandOver.h"
#include "apps/updater/Components/QvPackageDownload.h"

namespace qv::updater {

QvPackageSyncService::QvPackageSyncService(QvSyncServiceProtocol *delegate, quint8 ptrId)
    : _delegate(delegate)
    , _ptrId(ptrId)
{
}

QvPackageSyncService::QvPackageSyncService(std::unique_ptr<QvSyncServiceProtocol> delegate, quint8 ptrId)
    : _ownedDelegate(std::move(delegate))
    , _delegate(_ownedDelegate.get())
    , _ptrId(ptrId)
{
}

QvPackageSyncService::~QvPackageSyncService()
{
    cancelDownloads();
}

void QvPackageSyncService::prepareController()
{
    _totalBytesToDL = 0;
    _expectedComponents = 0;
    _componentsToDownload.clear();
    cancelDownloads();
    _pidValue = 0;
}

void QvPackageSyncService::cancelDownloads()
{
    const auto downloads = _urlDownloads;
    _urlDownloads.clear();
    for (QvPackageDownload *download : downloads) {
        download->cancel();
        download->deleteLater();
    }
}

void QvPackageSyncService::cancelDownload(bool onlyWhileDownloading)
{
    if (onlyWhileDownloading) {
        if (_downloading)
            cancelDownloads();
        return;
    }
    _downloading = false;
    cancelDownloads();
    count = 0;
    _expectedComponents = 0;
    _totalBytesToDL = 0;
    downloadedSoFar = 0;
    array.clear();
    _componentsToDownload.clear();
    _delegate->postDownloadCancelled(_ptrId, _pidValue);
}

void QvPackageSyncService::downloadDeviceComponents(const QVariantMap &request)
{
    if (request.contains(QStringLiteral("Total Bytes to Download")))
        _totalBytesToDL = request.value(QStringLiteral("Total Bytes to Download")).toLongLong();
    if (request.contains(QStringLiteral("FW Version in server")))
        _fwversionStr = request.value(QStringLiteral("FW Version in server")).toString();
    _componentRecords = request.value(QStringLiteral("Component Records")).toMap();
    const QVariantMap urls = request.value(QStringLiteral("URLs to Download")).toMap();
    int started = 0;
    for (auto it = urls.cbegin(); it != urls.cend(); ++it)
        if (startDownloadUsingURLString(it.value().toString(), it.key()))
            ++started;
    if (started == 0 && !_downloading) {
        // Nothing could start: the batch would otherwise never end.
        _delegate->informDownloadError();
        _delegate->postDownloadCancelled(_ptrId, _pidValue);
    }
}

bool QvPackageSyncService::startDownloadUsingURLString(const QString &urlText, const QString &component)
{
    const QUrl url(urlText.trimmed(), QUrl::StrictMode);
    if (!QvPackageDownload::acceptable(url)) {
        qWarning("Download refused (an https URL is needed): %s", qPrintable(urlText.trimmed()));
        return false;
    }
    originalURL = url.toString();
    _downloading = true;
    (void)QvPackageDownload::folder();
    ++_expectedComponents;
    _componentsToDownload.append(component);
    auto *download = new QvPackageDownload(&_network, url, this);
    const QString key = url.toString(QUrl::FullyEncoded);
    if (QvPackageDownload *earlier = _urlDownloads.value(key)) {
        earlier->cancel();
        earlier->deleteLater();
    }
    _urlDownloads.insert(key, download);
    connect(download, &QvPackageDownload::destination, this,
            [this, component](const QString &path, const QString &name) { onDestination(component, path, name); });
    connect(download, &QvPackageDownload::received, this, &QvPackageSyncService::onReceived);
    connect(download, &QvPackageDownload::succeeded, this, [this, download] { onFinished(download); });
    connect(download, &QvPackageDownload::failed, this,
            [this, download](const QString &message) { onFailed(download, message); });
    return true;
}

void QvPackageSyncService::onDestination(const QString &component, const QString &path, const QString &fileName)
{
    if (!_downloading)
        return;
    fileURL = path;
    if (fileName.endsWith(QStringLiteral(".pkg"))) {
        array.removeAll(path);
        array.append(path);
        _packageRecords.insert(fileName, _componentRecords.value(component).toMap());
    } else if (path.contains(QStringLiteral("Firmware"))) {
        if (!_fwversionStr.isEmpty())
            _delegate->detectedFWFilePath(path, _pidValue, _fwversionStr, _productName);
    } else {
        _addOnArchives.insert(path, _componentRecords.value(component).toMap());
    }
}

void QvPackageSyncService::onReceived(qint64 length)
{
    if (!_downloading)
        return;
    if (downloadedSoFar == 0 && count == 0)
        _delegate->launchConfiguratorApp();
    downloadedSoFar += length;
    if (!_isFWonly)
        _delegate->postDownloadUpdate(_totalBytesToDL, downloadedSoFar, _pidValue, _productName, false);
}

void QvPackageSyncService::onFinished(QvPackageDownload *download)
{
    if (!_downloading)
        return;
    ++count;
    if (_addOnArchives.contains(download->path()))
        handOverAddOnArchive(_delegate, download->path(), _addOnArchives.take(download->path()));
    const QString key = download->url().toString(QUrl::FullyEncoded);
    if (_urlDownloads.value(key) == download)
        _urlDownloads.remove(key);
    download->deleteLater();
    if (originalURL.isEmpty() || fileURL.isEmpty() || count != _expectedComponents)
        return;
    _downloading = false;
    count = 0;
    _expectedComponents = 0;
    if (_isFWonly) {
        downloadedSoFar = 0;
        _delegate->informFinishDLFWOnly();
        return;
    }
    _delegate->postDownloadUpdate(_totalBytesToDL, downloadedSoFar, _pidValue, _productName, true);
    downloadedSoFar = 0;
    _delegate->performInstallUpdates(array, _pidValue, _productName, _ptrId);
}

void QvPackageSyncService::onFailed(QvPackageDownload *download, const QString &message)
{
    if (!_downloading)
        return;
    qWarning("%s", qPrintable(message));
    const QString key = download->url().toString(QUrl::FullyEncoded);
    if (_urlDownloads.value(key) == download)
        _urlDownloads.remove(key);
    download->deleteLater();
    fail();
}

void QvPackageSyncService::fail()
{
    _delegate->informDownloadError();
    _downloading = false;
    count = 0;
    array.clear();
    _totalBytesToDL = 0;
    _expectedComponents = 0;
    downloadedSoFar = 0;
    _componentsToDownload.clear();
    _delegate->postDownloadCancelled(_ptrId, _pidValue);
}

} // namespace qv::updater
