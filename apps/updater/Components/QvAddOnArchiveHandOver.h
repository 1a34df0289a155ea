#pragma once
// A downloaded game add-on archive goes to the add-on syncer only once it is
// complete and its check (size, SHA-256, signature against the component
// record) passed; a refused archive is deleted. Main thread.
#include "apps/updater/Components/QvPackageCheck.h"

#include <QFile>

namespace qv::updater {

template <class Delegate>
void handOverAddOnArchive(Delegate *delegate, const QString &path, const QVariantMap &record)
{
    const QvPackageCheck::Result checked = QvPackageCheck::checkFile(path, record, QvPackageCheck::configuredKey());
    if (!checked.ok) {
        qWarning("%s", qPrintable(checked.message));
        (void)QFile::remove(path);
        return;
    }
    delegate->informAboutWOWzipPath(path);
}

} // namespace qv::updater
