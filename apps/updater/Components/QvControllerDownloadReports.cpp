#include "apps/updater/Components/QvControllerDownloadReports.h"

#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/QvUpdaterNotificationHandler.h"
#include "apps/updater/UpdateWindows/QvUpdateSignalKeys.h"

#include <limits>

namespace qv::updater {

namespace {

qint32 clamp32(qint64 value)
{
    return qint32(std::clamp<qint64>(value, 0, std::numeric_limits<qint32>::max()));
}

} // namespace

QvControllerDownloadReports::QvControllerDownloadReports(QvUpdaterMainController &controller,
                                                         QvDeviceManager &devices, Installs installs)
    : _controller(controller)
    , _devices(devices)
    , _installs(std::move(installs))
{
}

void QvControllerDownloadReports::performInstallUpdates(const QStringList &packages, quint16 productId,
                                                        const QString &productName, quint8 serviceIndex)
{
    if (_installs.device)
        _installs.device(packages, productId, productName, serviceIndex);
}

void QvControllerDownloadReports::postDownloadUpdate(qint64 total, qint64 downloaded, quint16 productId,
                                                     const QString &productName, bool isFinish)
{
    (void)productName; // the device manager names the product
    QvUpdaterNotificationHandler *handler = _controller.notificationHandler();
    if (!handler)
        return;
    QVariantMap record{{QStringLiteral("PELLUX_TOTAL_BYTES_TO_DOWNLOAD"), total},
                       {QStringLiteral("PELLUX_TOTAL_BYTES_DOWNLOADED"), downloaded},
                       {QStringLiteral("PELLUX_DOWNLOAD_PID"), productId},
                       {QStringLiteral("PELLUX_IS_FINISH_DOWNLOADING"), isFinish},
                       {QStringLiteral("PELLUX_DOWNLOAD_EDITION_ID"),
                        _devices.editionIDForPID(productId)}};
    if (const QString name = _devices.displayNameForPID(productId); !name.isEmpty())
        record.insert(QStringLiteral("PELLUX_DOWNLOAD_PRODUCT_NAME"), name);
    handler->postDownloadUpdateNotification({record});
}

void QvControllerDownloadReports::postDownloadCancelled(quint8 serviceIndex, quint16 productId)
{
    (void)serviceIndex;
    if (_controller._callSyncGet > 0)
        --_controller._callSyncGet;
    _controller.callSyncingProgress(false, 0);
    if (QvUpdaterNotificationHandler *handler = _controller.notificationHandler(); handler && productId != 0)
        handler->postDownloadCancelledNotification(QVariantList{productId});
}

void QvControllerDownloadReports::informAboutWOWzipPath(const QString &path)
{
    if (_installs.addOnArchive)
        _installs.addOnArchive(path);
    else
        _controller.informAboutWOWzipPath(path);
}

void QvControllerDownloadReports::detectedFWFilePath(const QString &path, quint16 productId,
                                                     const QString &firmwareVersion, const QString &productName)
{
    if (_installs.firmware)
        _installs.firmware(path, productId, firmwareVersion, productName);
}

void QvControllerDownloadReports::informDownloadError()
{
    if (QvUpdaterAppDelegate *delegate = _controller.delegate())
        delegate->responseFromMainController({{QLatin1String(constants::kCommandKey), 18},
                                              {QStringLiteral("Post Command Message Key"),
                                               QStringLiteral("PostMessageKey")}});
}

void QvControllerDownloadReports::informFinishDLFWOnly()
{
    if (_installs.firmwareOnlyFinished)
        _installs.firmwareOnlyFinished();
}

void QvControllerDownloadReports::performInstallationForSWUpdates(const QStringList &packages, int)
{
    if (_installs.suite)
        _installs.suite(packages);
}

void QvControllerDownloadReports::postSWUpdateDLStatus(qint64 downloaded, qint64 expected, bool isFinish)
{
    if (QvUpdaterAppDelegate *delegate = _controller.delegate())
        delegate->responseFromMainController({{QLatin1String(constants::kCommandKey), 10},
                                              {QLatin1String(updatesignal::kTotalBytes), clamp32(expected)},
                                              {QLatin1String(updatesignal::kDownloadedBytes), clamp32(downloaded)},
                                              {QLatin1String(updatesignal::kDownloadFlag), isFinish}});
}

void QvControllerDownloadReports::informSWUpdateDownloadError()
{
    // The suite run ends like a failed device download: signal 18.
    informDownloadError();
}

} // namespace qv::updater
