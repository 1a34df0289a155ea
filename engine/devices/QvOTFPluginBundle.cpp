#include "engine/devices/QvOTFPluginBundle.h"

#include "platform/foundation/Paths.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPluginLoader>

#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcOTFPlugin, "qv.engine.otfplugin")

QvOTFPluginBundle::~QvOTFPluginBundle() = default;

QString QvOTFPluginBundle::bundlePath(const QString &productName)
{
    if (productName.isEmpty() || productName.contains(u'/') || productName == QLatin1String(".")
        || productName == QLatin1String(".."))
        return {};
    return qv::Paths::map(QStringLiteral("~/Library/Application Support/Quorvik/PlugIns/%1/%1OTFPlugin.bundle")
                              .arg(productName));
}

bool QvOTFPluginBundle::isTrustedFile(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    struct stat status {};
    if (::stat(QFile::encodeName(target).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const bool owner = status.st_uid == ::getuid() || status.st_uid == 0;
    const bool writableByOthers = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return owner && !writableByOthers;
}

std::unique_ptr<QvOTFPluginBundle> QvOTFPluginBundle::load(const QString &productName)
{
    const QString path = bundlePath(productName);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    if (!isTrustedFile(path)) {
        qCWarning(lcOTFPlugin) << "plug-in not loaded, owner or permissions not trusted:" << path;
        return nullptr;
    }
    std::unique_ptr<QvOTFPluginBundle> bundle(new QvOTFPluginBundle);
    bundle->_loader = std::make_unique<QPluginLoader>(QFileInfo(path).canonicalFilePath());
    QObject *root = bundle->_loader->instance();
    bundle->_plugin = qobject_cast<QvOTFInterfaceProtocol *>(root);
    if (!bundle->_plugin) {
        qCWarning(lcOTFPlugin) << "not an on-the-fly plug-in:" << path << bundle->_loader->errorString();
        return nullptr;
    }
    return bundle;
}
