#pragma once
// Installs the components of a suite update: first, when asked, removes the
// old HID driver host's files (only the unit and rule the suite installs in
// its prefix), then each listed package that exists, checked first
// (QvPackageInstaller). Reports per step and, when every component was there
// and installed, the suite update's success; otherwise its failure. Main
// thread.
#include "apps/updater/Components/QvInstallerServiceProtocol.h"
#include "apps/updater/Components/QvPackageInstaller.h"

#include <QMap>
#include <QStringList>
#include <QVariantMap>

namespace qv::updater {

class QvInstallSWUpdateService
{
public:
    explicit QvInstallSWUpdateService(QvInstallSWUpdateServiceProtocol *delegate);

    void set_deleteKext(bool remove) { _deleteKext = remove; }
    void setPackageRecords(const QMap<QString, QVariantMap> &records) { _records = records; }
    void setSigningKey(const QString &key) { _key = key; }
    void setRoots(const QvPackageInstaller::Roots &roots) { _roots = roots; }
    // The old driver host's files; by default its user unit and udev rule.
    void setOldDriverFiles(const QStringList &files) { _oldDriverFiles = files; }
    [[nodiscard]] static QStringList defaultOldDriverFiles();

    // Nothing here needs raised rights: every package installs into the
    // suite's own roots, so the right is granted at once.
    [[nodiscard]] bool AuthorizationRight() { return true; }
    void SWupdaterAuthorizationFree() {}

    void installComponents(const QStringList &packages, unsigned currentOperatedCount = 0);
    [[nodiscard]] const QStringList &messages() const { return _messages; }

private:
    QvInstallSWUpdateServiceProtocol *_delegate;
    bool _deleteKext = false;
    QMap<QString, QVariantMap> _records;
    QString _key;
    QvPackageInstaller::Roots _roots;
    QStringList _oldDriverFiles;
    QStringList _messages;
};

} // namespace qv::updater
