#pragma once
// What the installers report to the update flow (the main controller).
// Main thread.
#include <QString>
#include <QStringList>

namespace qv::updater {

class QvInstallerServiceProtocol
{
public:
    virtual ~QvInstallerServiceProtocol() = default;

    // Per-package progress of a device install: packages in total, done.
    virtual void postInstallUpdate(int total, int done, quint16 productId, const QString &productName,
                                   bool isFinish) = 0;
    virtual void informSuccessInstallationForPID(quint16 productId, quint8 index) = 0;
    // Some package was refused or could not be unpacked; the messages name them.
    virtual void informFailedInstallationForPID(quint16 productId, quint8 index, const QStringList &messages) = 0;
};

class QvInstallSWUpdateServiceProtocol
{
public:
    virtual ~QvInstallSWUpdateServiceProtocol() = default;

    virtual void postSWUpdateInstallStatus(unsigned done, unsigned expected, bool isFinish) = 0;
    virtual void informSuccessDLandInstallSWUpdate() = 0;
    // A component was missing, refused or not unpacked; the messages name them.
    virtual void informFailedSWUpdate(const QStringList &messages) = 0;
};

} // namespace qv::updater
