#include "apps/updater/Components/QvSWUpdateService.h"

#include "apps/updater/Components/QvAddOnArchiveHandOver.h"
#include "apps/updater/Components/QvPackageDownload.h"

#include <QDir>

namespace qv::updater {

QvSWUpdateService::QvSWUpdateService(QvSWUpdateServiceProtocol *delegate)
    : _delegate(delegate)
{
    QDir(QvPackageDownload::folder()).removeRecursively();
}

QvSWUpdateService::~QvSWUpdateService()
{
    for (const auto &download : std::as_const(_downloads))
        if (download)
            download->cancel();
}

void QvSWUpdateService::startDownloads(const QVariantMap &urls)
{
    int started = 0;
    for (auto it = urls.cbegin(); it != urls.cend(); ++it)
        if (startDownloadUsingURLString(it.value().toString(), it.key()))
            ++started;
    if (started == 0 && !_downloading)
        _delegate->informSWUpdateDownloadError();
}

bool QvSWUpdateService::startDownloadUsingURLString(const QString &urlText, const QString &component)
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
    auto *download = new QvPackageDownload(&_network, url, this);
    _downloads.append(download);
    connect(download, &QvPackageDownload::destination, this,
            [this, component](const QString &path, const QString &name) {
                fileURL = path;
                if (name.endsWith(QStringLiteral(".pkg"))) {
                    array.removeAll(path);
                    array.append(path);
                    _packageRecords.insert(name, _componentRecords.value(component).toMap());
                } else {
                    _addOnArchives.insert(path, _componentRecords.value(component).toMap());
                }
            });
    connect(download, &QvPackageDownload::received, this, [this](qint64 length) {
        if (!_downloading)
            return;
        _downloadedSoFar += length;
        _delegate->postSWUpdateDLStatus(_downloadedSoFar, _totalBytesToDL, false);
    });
    connect(download, &QvPackageDownload::succeeded, this, [this, download] { onFinished(download); });
    connect(download, &QvPackageDownload::failed, this,
            [this, download](const QString &message) { onFailed(download, message); });
    return true;
}

void QvSWUpdateService::onFinished(QvPackageDownload *download)
{
    download->deleteLater();
    if (!_downloading)
        return;
    ++count;
    if (_addOnArchives.contains(download->path()))
        handOverAddOnArchive(_delegate, download->path(), _addOnArchives.take(download->path()));
    if (originalURL.isEmpty() || fileURL.isEmpty() || count != _expectedComponents)
        return;
    _downloading = false;
    count = 0;
    _delegate->postSWUpdateDLStatus(_downloadedSoFar, _totalBytesToDL, true);
    _delegate->performInstallationForSWUpdates(array, 0);
    _expectedComponents = 0;
    _downloadedSoFar = 0;
}

void QvSWUpdateService::onFailed(QvPackageDownload *download, const QString &message)
{
    download->deleteLater();
    if (!_downloading)
        return;
    qWarning("%s", qPrintable(message));
    _downloading = false;
    for (const auto &other : std::as_const(_downloads))
        if (other && other != download)
            other->cancel();
    count = 0;
    _expectedComponents = 0;
    _downloadedSoFar = 0;
    array.clear();
    _delegate->informSWUpdateDownloadError();
}

} // namespace qv::updater
