#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"

#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include <map>
#include <mutex>

namespace qv {
namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// One loader per library, kept for the process: the library is never
// unloaded while objects made by it are alive.
QPluginLoader *loaderFor(const QString &path)
{
    static std::mutex mutex;
    static auto *loaders = new std::map<QString, QPluginLoader *>;
    std::lock_guard lock(mutex);
    auto it = loaders->find(path);
    if (it == loaders->end()) {
        auto *loader = new QPluginLoader(path);
        loader->setLoadHints(QLibrary::PreventUnloadHint);
        it = loaders->emplace(path, loader).first;
    }
    return it->second;
}

} // namespace

QString QvCoreStorageLoader::bundlePath()
{
    const QString mapped = Paths::map(QLatin1String(kBundleFixedPath));
    if (QFileInfo(mapped).isDir())
        return mapped;
    const QString installed = installedBundlePath();
    return QFileInfo(installed).isDir() ? installed : mapped;
}

QString QvCoreStorageLoader::installedBundlePath()
{
    return QDir(Paths::resources()).filePath(QFileInfo(QLatin1String(kBundleFixedPath)).fileName());
}

QString QvCoreStorageLoader::libraryPath(const QString &bundlePath)
{
    return QDir(bundlePath).filePath(QLatin1String(kLibraryInBundle));
}

QvCoreDataInterfaceProtocol *QvCoreStorageLoader::principalClass(const QString &bundlePath, QString *error)
{
    if (bundlePath.isEmpty() || !QFileInfo(bundlePath).isDir()) {
        setError(error, QStringLiteral("no store bundle at %1").arg(bundlePath));
        return nullptr;
    }
    const QString library = libraryPath(bundlePath);
    if (!QFileInfo(library).isFile()) {
        setError(error, QStringLiteral("the store bundle holds no library at %1").arg(library));
        return nullptr;
    }
    QPluginLoader *loader = loaderFor(QFileInfo(library).canonicalFilePath());
    // The metadata is read without running any of the library's code.
    const QJsonObject meta = loader->metaData();
    if (meta.value(QLatin1String("IID")).toString() != QLatin1String(QvCoreDataInterfaceProtocol_iid)
        || meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("CFBundleIdentifier")).toString()
            != QLatin1String(kBundleIdentifier)) {
        setError(error, QStringLiteral("%1 is not the store plug-in").arg(library));
        return nullptr;
    }
    auto *principal = qobject_cast<QvCoreDataInterfaceProtocol *>(loader->instance());
    if (!principal)
        setError(error, QStringLiteral("cannot load %1: %2").arg(library, loader->errorString()));
    return principal;
}

std::shared_ptr<QvCoreDataStorageProtocol> QvCoreStorageLoader::sharedQvCoreDataStorage(const QString &bundlePath,
                                                                                        QString *error)
{
    QvCoreDataInterfaceProtocol *principal = principalClass(bundlePath, error);
    if (!principal)
        return nullptr;
    auto storage = principal->sharedQvCoreDataStorage();
    if (!storage)
        setError(error, QStringLiteral("the store cannot be opened"));
    return storage;
}

} // namespace qv
