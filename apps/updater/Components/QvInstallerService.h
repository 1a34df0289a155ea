#pragma once
// Installs the packages downloaded for one device, in list order, each
// checked against its component record first (QvPackageInstaller), reporting
// per package and then once for the whole device: success only when every
// package was installed. Main thread.
#include "apps/updater/Components/QvInstallerServiceProtocol.h"
#include "apps/updater/Components/QvPackageInstaller.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace qv::updater {

class QvInstallerService : public QObject
{
public:
    explicit QvInstallerService(QvInstallerServiceProtocol *delegate);

    void set_currentPID(quint16 productId) { _currentPID = productId; }
    void set_currentProduct(const QString &name) { _currentProduct = name; }
    void set_ptrIdx(quint8 index) { _ptrIdx = index; }
    // The component records by package file name, the key, the roots.
    void setPackageRecords(const QMap<QString, QVariantMap> &records) { _records = records; }
    void setSigningKey(const QString &key) { _key = key; }
    void setRoots(const QvPackageInstaller::Roots &roots) { _roots = roots; }
    void setCompletionPause(int milliseconds) { _pauseMs = milliseconds; }

    // Nothing here needs raised rights: every package installs into the
    // suite's own roots, so the right is granted at once.
    [[nodiscard]] bool AuthorizationRight() { return true; }
    void SWupdaterAuthorizationFree() {}

    void beginSilentInstallUsingCredential(const QString &credential, const QStringList &packages);
    [[nodiscard]] const QStringList &messages() const { return _messages; }

private:
    QvInstallerServiceProtocol *_delegate;
    quint16 _currentPID = 0;
    quint8 _ptrIdx = 0;
    QString _currentProduct;
    QMap<QString, QVariantMap> _records;
    QString _key;
    QvPackageInstaller::Roots _roots;
    int _pauseMs = 1000;
    QStringList _messages;
};

} // namespace qv::updater
