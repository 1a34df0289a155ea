#include "apps/updater/Components/QvPackageInstaller.h"

#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

namespace qv::updater {

namespace {

QvPackageCheck::Result refuse(const QString &name, const QString &why)
{
    return {false, QStringLiteral("The package \"%1\" was not installed: %2.").arg(name, why)};
}

// Whether path lies inside root once both are resolved (links included).
bool staysInside(const QString &root, const QString &path)
{
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    QString existing = path;
    while (!QFileInfo::exists(existing))
        existing = QFileInfo(existing).path();
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return !canonicalRoot.isEmpty()
        && (canonical == canonicalRoot || canonical.startsWith(canonicalRoot + u'/'));
}

} // namespace

QvPackageInstaller::Roots QvPackageInstaller::defaultRoots()
{
    return {Paths::userApplicationSupport(), Paths::installPrefix()};
}

QvPackageCheck::Result QvPackageInstaller::install(const QString &packagePath, const QVariantMap &record,
                                                   const QString &publicKey, const Roots &roots, QVariantMap *info)
{
    const QString name = QFileInfo(packagePath).fileName();
    QFile file(packagePath);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(name, QStringLiteral("it cannot be read"));
    const QByteArray bytes = file.readAll();
    file.close();
    if (const auto checked = QvPackageCheck::check(name, bytes, record, publicKey); !checked.ok)
        return checked;

    // The checked bytes themselves go to a scratch folder only this process
    // writes, and are unpacked from there.
    const QString scratchPath = !Paths::ensureFolder(Paths::temporary())
        ? QString()
        : Paths::makeWorkingFolder(QStringLiteral("qv-package-"));
    if (scratchPath.isEmpty())
        return refuse(name, QStringLiteral("no scratch folder could be made"));
    const auto removeScratch = qScopeGuard([&scratchPath] { QDir(scratchPath).removeRecursively(); });
    const QDir scratch(scratchPath);
    const QString copy = scratch.filePath(QStringLiteral("package.zip"));
    {
        QSaveFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return refuse(name, QStringLiteral("it could not be staged"));
    }
    const QString unpacked = scratch.filePath(QStringLiteral("contents"));
    if (const auto result = ZipArchive::extract(copy, unpacked); !result.ok())
        return refuse(name, result.status == ZipArchive::Status::UnsafeEntry
                                ? QStringLiteral("it holds the unsafe entry \"%1\"").arg(result.detail)
                                : QStringLiteral("it cannot be unpacked"));

    const QVariantMap packageInfo =
        PropertyList::readFile(unpacked + QStringLiteral("/PackageInfo.plist")).toMap();
    const QString domain = packageInfo.value(QStringLiteral("Domain")).toString();
    QString root;
    if (domain == QStringLiteral("CurrentUserHomeDirectory"))
        root = roots.currentUser;
    else if (domain == QStringLiteral("LocalSystem"))
        root = roots.localSystem;
    else
        return refuse(name, QStringLiteral("its package information names no known domain"));
    if (root.isEmpty() || !QDir().mkpath(root))
        return refuse(name, QStringLiteral("its install folder cannot be made"));

    // Every destination is checked before the first file is written.
    QStringList files;
    QDirIterator it(unpacked, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(unpacked).relativeFilePath(it.next());
        if (relative == QStringLiteral("PackageInfo.plist"))
            continue;
        if (!staysInside(root, QDir(root).filePath(relative)))
            return refuse(name, QStringLiteral("its entry \"%1\" leaves the install folder").arg(relative));
        files.append(relative);
    }
    for (const QString &relative : std::as_const(files)) {
        const QString target = QDir(root).filePath(relative);
        if (!QDir().mkpath(QFileInfo(target).path()))
            return refuse(name, QStringLiteral("the folder of \"%1\" cannot be made").arg(relative));
        QFile source(QDir(unpacked).filePath(relative));
        QSaveFile out(target);
        if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return refuse(name, QStringLiteral("\"%1\" cannot be written").arg(relative));
        const QByteArray data = source.readAll();
        if (out.write(data) != data.size() || !out.commit())
            return refuse(name, QStringLiteral("\"%1\" cannot be written").arg(relative));
        out.setPermissions(source.permissions());
    }
    if (info)
        *info = packageInfo;
    return {true, {}};
}

} // namespace qv::updater
