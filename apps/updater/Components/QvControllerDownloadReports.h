#pragma once
// The main controller's side of the downloaders' reports: progress records
// ("PELLUX_LISTEN_DOWNLOAD_UPDATE") and cancellations
// ("PELLUX_LISTEN_DOWNLOAD_CANCELLED") to the configurator, and the update
// window's signals 10 (download progress) and 18 (a download failed). Main
// thread.
#include "apps/updater/Components/QvSyncServiceProtocol.h"

#include <functional>

namespace qv::updater {

class QvDeviceManager;
class QvUpdaterMainController;

class QvControllerDownloadReports final : public QvSyncServiceProtocol, public QvSWUpdateServiceProtocol
{
public:
    // The installation hand-offs go to the update flow.
    struct Installs
    {
        std::function<void(const QStringList &, quint16, const QString &, quint8)> device;
        std::function<void(const QStringList &)> suite;
        std::function<void(const QString &)> addOnArchive;
        std::function<void(const QString &, quint16, const QString &, const QString &)> firmware;
        std::function<void()> firmwareOnlyFinished;
    };

    // devices: the device manager that names products (the shared one in the
    // program).
    QvControllerDownloadReports(QvUpdaterMainController &controller, QvDeviceManager &devices, Installs installs);

    // Device downloads.
    void performInstallUpdates(const QStringList &packages, quint16 productId, const QString &productName,
                               quint8 serviceIndex) override;
    void postDownloadUpdate(qint64 total, qint64 downloaded, quint16 productId, const QString &productName,
                            bool isFinish) override;
    void postDownloadCancelled(quint8 serviceIndex, quint16 productId) override;
    void informAboutWOWzipPath(const QString &path) override;
    void detectedFWFilePath(const QString &path, quint16 productId, const QString &firmwareVersion,
                            const QString &productName) override;
    void informDownloadError() override;
    void informFinishDLFWOnly() override;

    // Suite downloads.
    void performInstallationForSWUpdates(const QStringList &packages, int currentComponentCountOperated) override;
    void postSWUpdateDLStatus(qint64 downloaded, qint64 expected, bool isFinish) override;
    void informSWUpdateDownloadError() override;

private:
    QvUpdaterMainController &_controller;
    QvDeviceManager &_devices;
    Installs _installs;
};

} // namespace qv::updater
