#pragma once
// What the downloaders report to the main controller. Main thread.
#include <QString>
#include <QStringList>

namespace qv::updater {

class QvSyncServiceProtocol
{
public:
    virtual ~QvSyncServiceProtocol() = default;

    virtual void performInstallUpdates(const QStringList &packages, quint16 productId, const QString &productName,
                                       quint8 serviceIndex) = 0;
    virtual void postDownloadUpdate(qint64 total, qint64 downloaded, quint16 productId, const QString &productName,
                                    bool isFinish) = 0;
    virtual void postDownloadCancelled(quint8 serviceIndex, quint16 productId) = 0;
    virtual void informAboutWOWzipPath(const QString &path) = 0;
    virtual void detectedFWFilePath(const QString &path, quint16 productId, const QString &firmwareVersion,
                                    const QString &productName) = 0;
    virtual void launchConfiguratorApp() {}
    virtual void informDownloadError() = 0;
    virtual void informFinishDLFWOnly() = 0;
};

class QvSWUpdateServiceProtocol
{
public:
    virtual ~QvSWUpdateServiceProtocol() = default;

    virtual void performInstallationForSWUpdates(const QStringList &packages, int currentComponentCountOperated) = 0;
    virtual void postSWUpdateDLStatus(qint64 downloaded, qint64 expected, bool isFinish) = 0;
    virtual void informAboutWOWzipPath(const QString &path) = 0;
    // A download failed (or none could start): signal 18 and the end of the run.
    virtual void informSWUpdateDownloadError() = 0;
};

} // namespace qv::updater
