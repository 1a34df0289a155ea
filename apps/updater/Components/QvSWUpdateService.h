#pragma once
// The downloads of a suite update's packages: ".pkg" files to the install
// list, anything else to the add-on syncer. Counts bytes in 64 bits. When
// every started download has finished it hands the list to the installation;
// a failed download, or a run none of whose URLs could start, is reported as
// a download error and ends the run. Creating one empties the download
// folder. Main thread.
#include "apps/updater/Components/QvSyncServiceProtocol.h"

#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace qv::updater {

class QvPackageDownload;

class QvSWUpdateService final : public QObject
{
public:
    explicit QvSWUpdateService(QvSWUpdateServiceProtocol *delegate);
    ~QvSWUpdateService() override;

    [[nodiscard]] bool downloading() const { return _downloading; }
    void set_totalBytesToDL(qint64 total) { _totalBytesToDL = total; }
    // Component records ("FileSize", "SHA256", "Signature") by component name.
    void setComponentRecords(const QVariantMap &records) { _componentRecords = records; }

    // Starts every URL (component name to URL); ends the run at once when
    // none can start.
    void startDownloads(const QVariantMap &urls);
    // false when the URL is not a usable https URL (nothing started).
    bool startDownloadUsingURLString(const QString &url, const QString &component);

    [[nodiscard]] const QMap<QString, QVariantMap> &packageRecords() const { return _packageRecords; }

private:
    void onFinished(QvPackageDownload *download);
    void onFailed(QvPackageDownload *download, const QString &message);

    QvSWUpdateServiceProtocol *_delegate;
    bool _downloading = false;
    qint64 _totalBytesToDL = 0;
    qint32 _expectedComponents = 0;
    qint64 _downloadedSoFar = 0;
    QString originalURL;
    QString fileURL;
    qint32 count = 0;
    QStringList array;
    QVariantMap _componentRecords;
    QMap<QString, QVariantMap> _packageRecords;
    // Downloaded add-on archives (path -> component record), handed over
    // once they are complete and checked.
    QMap<QString, QVariantMap> _addOnArchives;
    QList<QPointer<QvPackageDownload>> _downloads;
    QNetworkAccessManager _network;
};

} // namespace qv::updater
