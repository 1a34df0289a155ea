#include "apps/configurator/app/QvPluginBundleLoader.h"

#include "apps/configurator/app/QvProductTileSource.h"
#include "apps/configurator/sdk/QvConfiguratorPlugin.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include <sys/stat.h>
#include <unistd.h>

QvPluginBundleLoader::QvPluginBundleLoader() = default;

// The libraries are not unloaded: controllers made by them live until the end.
QvPluginBundleLoader::~QvPluginBundleLoader() = default;

QString QvPluginBundleLoader::libraryPath(const QString &product)
{
    const QString bundle = QvProductTileSource::bundlePath(product);
    if (bundle.isEmpty())
        return {};
    return bundle + QLatin1String("/Contents/Linux/lib") + product + QLatin1String("Configurator.so");
}

QString QvPluginBundleLoader::checkLibrary(const QString &product)
{
    const QString path = libraryPath(product);
    if (path.isEmpty())
        return QStringLiteral("the product name is not a plain folder name");
    const QFileInfo library(path);
    if (!library.exists())
        return QStringLiteral("no library at %1").arg(path);
    const QString folder = QFileInfo(QvProductTileSource::pluginFolder() + u'/' + product).canonicalFilePath();
    const QString real = library.canonicalFilePath();
    if (folder.isEmpty() || real.isEmpty() || !real.startsWith(folder + u'/'))
        return QStringLiteral("%1 leads out of its product's folder").arg(path);
    struct stat status {};
    if (::stat(QFile::encodeName(real).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return QStringLiteral("%1 is not a regular file").arg(path);
    if (status.st_uid != ::getuid() && status.st_uid != 0)
        return QStringLiteral("%1 belongs to another user").arg(path);
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 can be written by other users").arg(path);
    // The metadata is read from the file without running its code.
    QPluginLoader probe(real);
    const QString iid = probe.metaData().value(QLatin1String("IID")).toString();
    if (iid != QLatin1String(QvConfiguratorPlugin::kIid))
        return QStringLiteral("%1 is not a configurator plug-in").arg(path);
    return {};
}

QvPluginBundleLoader::Result QvPluginBundleLoader::load(const QString &product)
{
    Result result;
    result.bundlePath = QvProductTileSource::bundlePath(product);
    result.failure = checkLibrary(product);
    if (!result.failure.isEmpty())
        return result;
    auto loader = std::make_unique<QPluginLoader>(QFileInfo(libraryPath(product)).canonicalFilePath());
    QObject *instance = loader->instance();
    auto *plugin = qobject_cast<QvConfiguratorPlugin *>(instance);
    if (!plugin) {
        result.failure = QStringLiteral("%1 does not load: %2").arg(libraryPath(product), loader->errorString());
        return result;
    }
    result.controller = plugin->create(QLatin1String(QvConfiguratorPlugin::kNibName), result.bundlePath);
    if (!result.controller)
        result.failure = QStringLiteral("the plug-in of %1 made no controller").arg(product);
    mLoaders.push_back(std::move(loader));
    return result;
}
