#pragma once
// Installs one downloaded ".pkg": a zip archive holding "PackageInfo.plist"
// ({"Domain", "Identifier", "Version"}) and the files to install under their
// paths below the domain's root. The package is read once, checked
// (QvPackageCheck), and exactly the checked bytes are unpacked, from a
// private scratch folder, with the archive checks of ZipArchive; only then
// are its files copied into the root: "CurrentUserHomeDirectory" is the
// user's Application Support folder, "LocalSystem" the suite's own prefix.
// Nothing runs and nothing needs raised rights. Any thread; blocks.
#include "apps/updater/Components/QvPackageCheck.h"

#include <QString>
#include <QVariantMap>

namespace qv::updater {

class QvPackageInstaller
{
public:
    struct Roots
    {
        QString currentUser; // default Paths::userApplicationSupport()
        QString localSystem; // default Paths::installPrefix()
    };

    [[nodiscard]] static Roots defaultRoots();

    // record: the component record ("FileSize", "SHA256", "Signature").
    // info, when given, receives the package's PackageInfo.plist.
    [[nodiscard]] static QvPackageCheck::Result install(const QString &packagePath, const QVariantMap &record,
                                                        const QString &publicKey, const Roots &roots,
                                                        QVariantMap *info = nullptr);
};

} // namespace qv::updater
