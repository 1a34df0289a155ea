#include "engine/core/QvProductPropertyList.h"

#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <string_view>

Q_LOGGING_CATEGORY(lcProductList, "qv.engine.products")

namespace {

// Folders with these suffixes are packages, not plug-in folders.
constexpr std::array<std::string_view, 5> kPackageSuffixes {"app", "bundle", "framework", "kext", "plugin"};

bool isPackage(const QFileInfo &entry)
{
    const QByteArray suffix = entry.suffix().toLower().toUtf8();
    return std::find(kPackageSuffixes.begin(), kPackageSuffixes.end(), std::string_view(suffix.constData()))
           != kPackageSuffixes.end();
}

// A product registered under another name than its plug-in gives.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kRegisteredNames {{
    {"Skarn Torrin V2", "Skarn Torrin"},
}};

QString registeredName(const QString &productString)
{
    for (const auto &[given, registered] : kRegisteredNames) {
        if (productString == QLatin1String(given.data(), qsizetype(given.size())))
            return QLatin1String(registered.data(), qsizetype(registered.size()));
    }
    return productString;
}

} // namespace

QString QvProductPropertyList::pluginsFolder()
{
    return qv::Paths::userApplicationSupport() + QStringLiteral("/Quorvik/PlugIns");
}

QString QvProductPropertyList::productListPath(const QString &folderPath, const QString &name)
{
    return QStringLiteral("%1/%2Configurator.bundle/Contents/Resources/%2.plist").arg(folderPath, name);
}

bool QvProductPropertyList::isInPluginsFolder(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QString folder = QDir::cleanPath(pluginsFolder()) + u'/';
    return QDir::cleanPath(path).startsWith(folder);
}

QList<QVariantMap> QvProductPropertyList::registrationRequests()
{
    QList<QVariantMap> requests;
    const QDir folder(pluginsFolder());
    if (!folder.exists() || !folder.isReadable())
        return requests;
    const QFileInfoList entries = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isHidden() || isPackage(entry))
            continue;
        const QString path = productListPath(entry.filePath(), entry.fileName());
        if (!QFileInfo(path).isFile())
            continue;
        const QVariantMap list = read(path);
        if (list.isEmpty()) {
            qCWarning(lcProductList) << "unreadable product list" << path;
            continue;
        }
        const QVariantMap settings = list.value(QLatin1String(QvProductKey::defaultSettings))
                                         .toMap()
                                         .value(QLatin1String(QvProductKey::deviceSettings))
                                         .toMap();
        QVariantMap request {
            {QLatin1String(QvRegistrationKey::defaultQvPlistPath), path},
            {QLatin1String(QvRegistrationKey::productName),
             registeredName(settings.value(QLatin1String(QvProductKey::productString)).toString())},
        };
        const QVariant pid = settings.value(QLatin1String(QvProductKey::pid));
        if (pid.isValid())
            request.insert(QLatin1String(QvRegistrationKey::productID), pid);
        const QVariant dockPid = settings.value(QLatin1String(QvProductKey::dockPid));
        if (dockPid.isValid())
            request.insert(QLatin1String(QvRegistrationKey::dockID), dockPid);
        requests.append(request);
    }
    return requests;
}

QVariantMap QvProductPropertyList::read(const QString &path)
{
    const QVariant list = qv::PropertyList::readFile(path);
    return list.typeId() == QMetaType::QVariantMap ? list.toMap() : QVariantMap();
}

QVariantMap QvProductPropertyList::managerSettings(const QVariantMap &productList)
{
    const QVariantMap defaults = productList.value(QLatin1String(QvProductKey::defaultSettings)).toMap();
    QVariantMap settings {{QLatin1String(QvProductKey::defaultSettings), defaults}};

    const auto presets = productList.find(QLatin1String(QvProductKey::presetPatterns));
    if (presets != productList.end())
        settings.insert(presets.key(), presets.value());

    const auto configuration = productList.find(QLatin1String(QvProductKey::deviceConfiguration));
    if (configuration != productList.end()) {
        settings.insert(configuration.key(), configuration.value());
    } else {
        QVariantMap fallback = engineApplicationPropertyList()
                                   .value(QLatin1String(QvProductKey::deviceConfiguration))
                                   .toMap();
        const QString type = defaults.value(QLatin1String(QvProductKey::deviceSettings))
                                 .toMap()
                                 .value(QLatin1String(QvProductKey::deviceType))
                                 .toString();
        if (type == QLatin1String("Headset"))
            fallback.insert(QLatin1String(QvProductKey::platformUsed), int(kHeadsetPlatform));
        settings.insert(QLatin1String(QvProductKey::deviceConfiguration), fallback);
    }

    const QVariantMap info = productList.value(QLatin1String(QvProductKey::deviceInfo)).toMap();
    const auto effects = info.find(QLatin1String(QvProductKey::specialEffects));
    if (effects != info.end())
        settings.insert(effects.key(), effects.value());
    return settings;
}

QVariantMap QvProductPropertyList::engineApplicationPropertyList()
{
    static const QVariantMap list = read(QStringLiteral(":/QvDeviceEngine/Info.plist"));
    return list;
}
