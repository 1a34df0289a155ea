#include "apps/updater/Components/QvInstallSWUpdateService.h"

#include "platform/foundation/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace qv::updater {

QvInstallSWUpdateService::QvInstallSWUpdateService(QvInstallSWUpdateServiceProtocol *delegate)
    : _delegate(delegate)
    , _key(QvPackageCheck::configuredKey())
    , _roots(QvPackageInstaller::defaultRoots())
    , _oldDriverFiles(defaultOldDriverFiles())
{
}

QStringList QvInstallSWUpdateService::defaultOldDriverFiles()
{
    return {Paths::packagedUserUnits() + QStringLiteral("/quorvikhid.service"),
            Paths::udevRules() + QStringLiteral("/70-quorvikhid.rules")};
}

void QvInstallSWUpdateService::installComponents(const QStringList &packages, unsigned currentOperatedCount)
{
    (void)currentOperatedCount;
    _messages.clear();
    const unsigned expected = unsigned(packages.size()) + (_deleteKext ? 2 : 1);
    unsigned done = 0;
    if (_deleteKext) {
        done = 1;
        _delegate->postSWUpdateInstallStatus(done, expected, false);
        for (const QString &file : std::as_const(_oldDriverFiles))
            if (QFileInfo::exists(file) && !QFile::remove(file))
                _messages.append(QStringLiteral("The old driver's file \"%1\" could not be removed.").arg(file));
    }
    for (const QString &path : packages) {
        if (!QFileInfo::exists(path)) {
            _messages.append(QStringLiteral("The package \"%1\" was not installed: it was not downloaded.")
                                 .arg(QFileInfo(path).fileName()));
            continue;
        }
        ++done;
        _delegate->postSWUpdateInstallStatus(done, expected, false);
        const auto result =
            QvPackageInstaller::install(path, _records.value(QFileInfo(path).fileName()), _key, _roots);
        if (!result.ok) {
            qWarning("%s", qPrintable(result.message));
            _messages.append(result.message);
        }
    }
    if (done + 1 == expected && _messages.isEmpty())
        _delegate->informSuccessDLandInstallSWUpdate();
    else
        _delegate->informFailedSWUpdate(_messages);
}

} // namespace qv::updater
