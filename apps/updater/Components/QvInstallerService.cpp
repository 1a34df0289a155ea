#include "apps/updater/Components/QvInstallerService.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace qv::updater {

QvInstallerService::QvInstallerService(QvInstallerServiceProtocol *delegate)
    : _delegate(delegate)
    , _key(QvPackageCheck::configuredKey())
    , _roots(QvPackageInstaller::defaultRoots())
{
}

void QvInstallerService::beginSilentInstallUsingCredential(const QString &credential, const QStringList &packages)
{
    (void)credential;
    _messages.clear();
    const int total = int(packages.size());
    for (int i = 0; i < total; ++i) {
        const QString &path = packages.at(i);
        const auto result = QvPackageInstaller::install(path, _records.value(QFileInfo(path).fileName()), _key,
                                                        _roots);
        if (!result.ok) {
            qWarning("%s", qPrintable(result.message));
            _messages.append(result.message);
        }
        _delegate->postInstallUpdate(total, i + 1, _currentPID, _currentProduct, false);
    }
    _delegate->postInstallUpdate(total, total, _currentPID, _currentProduct, true);
    QPointer<QvInstallerService> self(this);
    QTimer::singleShot(_pauseMs, this, [self] {
        if (!self)
            return;
        if (self->_messages.isEmpty())
            self->_delegate->informSuccessInstallationForPID(self->_currentPID, self->_ptrIdx);
        else
            self->_delegate->informFailedInstallationForPID(self->_currentPID, self->_ptrIdx, self->_messages);
    });
}

} // namespace qv::updater
