#pragma once
// The downloads of one device's packages (plug-in, driver, add-on archives, or
// its firmware alone), routed by file name when their destination is chosen:
// ".pkg" to the install list, names with "Firmware" to the firmware manager,
// the rest to the add-on syncer. The batch completes when every started
// download has finished; a failure resets it and reports the cancellation.
// Main thread.
#include "apps/updater/Components/QvSyncServiceProtocol.h"
#include "apps/updater/Services/QvSyncService.h"

#include <QMap>
#include <QNetworkAccessManager>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace qv::updater {

class QvPackageDownload;

class QvPackageSyncService final : public QObject, public QvSyncService
{
public:
    QvPackageSyncService(QvSyncServiceProtocol *delegate, quint8 ptrId);
    // With a delegate of its own (the main controller's reports for it).
    QvPackageSyncService(std::unique_ptr<QvSyncServiceProtocol> delegate, quint8 ptrId);
    ~QvPackageSyncService() override;

    void prepareController() override;
    void set_pid(quint16 productId) override { _pidValue = productId; }
    void set_productName(const QString &name) override { _productName = name; }
    [[nodiscard]] quint16 _pid() const override { return _pidValue; }
    [[nodiscard]] bool getDownloadStatus() override { return _downloading; }
    void cancelDownload(bool onlyWhileDownloading) override;
    void cancelDownloads();

    void set_isFWonly(bool firmwareOnly) { _isFWonly = firmwareOnly; }
    void set_totalBytesToDL(qint64 total) { _totalBytesToDL = total; }
    void set_fwversionStr(const QString &version) { _fwversionStr = version; }

    // {"Total Bytes to Download", "FW Version in server", "URLs to Download",
    // and "Component Records": component name to its record with "FileSize",
    // "SHA256" and "Signature"}. A batch none of whose URLs can start ends at
    // once as a failed one.
    void downloadDeviceComponents(const QVariantMap &request);
    // false when the URL is not a usable https URL (nothing started).
    bool startDownloadUsingURLString(const QString &url, const QString &component);

    // The component records of the downloaded packages, by file name.
    [[nodiscard]] const QMap<QString, QVariantMap> &packageRecords() const { return _packageRecords; }
    [[nodiscard]] const QStringList &installList() const { return array; }

private:
    void onDestination(const QString &component, const QString &path, const QString &fileName);
    void onReceived(qint64 length);
    void onFinished(QvPackageDownload *download);
    void onFailed(QvPackageDownload *download, const QString &message);
    void fail();

    std::unique_ptr<QvSyncServiceProtocol> _ownedDelegate;
    QvSyncServiceProtocol *_delegate;
    bool _downloading = false;
    bool _isFWonly = false;
    qint64 downloadedSoFar = 0;
    qint64 _totalBytesToDL = 0;
    qint32 _expectedComponents = 0;
    quint8 _ptrId;
    QString _fwversionStr;
    QMap<QString, QvPackageDownload *> _urlDownloads;
    QString originalURL;
    QString fileURL;
    QStringList array;
    QStringList _componentsToDownload;
    qint32 count = 0;
    quint16 _pidValue = 0;
    QString _productName;
    QVariantMap _componentRecords;
    QMap<QString, QVariantMap> _packageRecords;
    // Downloaded add-on archives (path -> component record), handed over
    // once they are complete and checked.
    QMap<QString, QVariantMap> _addOnArchives;
    QNetworkAccessManager _network;
};

} // namespace qv::updater
