#include "apps/configurator/app/QvProductTileSource.h"

#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QFileInfo>

using namespace QvProductSelectorKeys;

bool QvProductTileSource::isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(QLatin1String(".."));
}

QString QvProductTileSource::pluginFolder()
{
    return qv::Paths::userApplicationSupport() + QLatin1String("/Quorvik/PlugIns");
}

QString QvProductTileSource::bundlePath(const QString &product)
{
    if (!isPlainName(product))
        return {};
    return pluginFolder() + u'/' + product + u'/' + product + QLatin1String("Configurator.bundle");
}

QString QvProductTileSource::overrideListPath(const QString &product)
{
    if (!isPlainName(product))
        return {};
    return pluginFolder() + u'/' + product + QLatin1String("/Resources/Devices.plist");
}

QString QvProductTileSource::editionFolder(const QString &product, int edition)
{
    if (!isPlainName(product))
        return {};
    return pluginFolder() + u'/' + product + QLatin1String("/Resources/") + QString::number(edition);
}

QString QvProductTileSource::bundleResource(const QString &bundle, const QString &name, const QString &type)
{
    if (bundle.isEmpty() || !isPlainName(name) || type.contains(u'/'))
        return {};
    const QString path = bundle + QLatin1String("/Contents/Resources/") + name + u'.' + type;
    return QFileInfo(path).isFile() ? path : QString();
}

QVariantMap QvProductTileSource::bundleProductInfo(const QString &bundle, const QString &product)
{
    const QString path = bundleResource(bundle, product, QStringLiteral("plist"));
    if (path.isEmpty())
        return {};
    return qv::PropertyList::readFile(path).toMap().value(QStringLiteral("Device Info")).toMap();
}

std::optional<QVariantList> QvProductTileSource::overrideEditions(const QString &product)
{
    const QString path = overrideListPath(product);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    return qv::PropertyList::readFile(path).toMap().value(QLatin1String(kEditions)).toList();
}

QvProductTileSource::Pictures QvProductTileSource::bundlePictures(const QString &bundle, const QString &image)
{
    return {bundleResource(bundle, image + QLatin1String("_ON"), QStringLiteral("png")),
            bundleResource(bundle, image, QStringLiteral("png"))};
}

QvProductTileSource::Pictures QvProductTileSource::folderFirstPictures(const QString &folder, const QString &bundle,
                                                                       const QString &image)
{
    Pictures pictures = bundlePictures(bundle, image);
    if (folder.isEmpty() || !isPlainName(image))
        return pictures;
    const QString on = folder + u'/' + image + QLatin1String("_ON.png");
    const QString off = folder + u'/' + image + QLatin1String(".png");
    if (QFileInfo(on).isFile())
        pictures.on = on;
    if (QFileInfo(off).isFile())
        pictures.off = off;
    return pictures;
}

std::optional<QVariantMap> QvProductTileSource::findEdition(const QVariant &editions, int edition)
{
    for (const QVariant &entry : editions.toList()) {
        const QVariantMap map = entry.toMap();
        if (map.contains(QLatin1String(kEditionId)) && map.value(QLatin1String(kEditionId)).toInt() == edition)
            return map;
    }
    return std::nullopt;
}

QVariantMap QvProductTileSource::tileInfo(const QString &name, const Pictures &pictures, const QString &pid,
                                          const std::optional<QString> &helpFile)
{
    QVariantMap info {
        {QLatin1String(kItemName), name},
        {QLatin1String(kItemState), false},
        {QLatin1String(kIsUpdating), false},
        {QLatin1String(kIsEnabled), true},
        {QLatin1String(kPid), pid},
        {QLatin1String(kNeedsUpdate), false},
    };
    if (!pictures.on.isEmpty())
        info.insert(QLatin1String(kImageOn), pictures.on);
    if (!pictures.off.isEmpty())
        info.insert(QLatin1String(kImageOff), pictures.off);
    if (helpFile)
        info.insert(QLatin1String(kHelpFile), *helpFile);
    return info;
}
