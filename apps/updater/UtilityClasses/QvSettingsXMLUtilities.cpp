#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace qv::updater {
namespace {

QStringList componentsOf(const QVariant &path)
{
    if (!QvSettingsXMLUtilities::isValidObject(path))
        return {};
    return path.toString().split(QvSettingsXMLUtilities::kSeparator);
}

QString joined(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QvSettingsXMLUtilities::kSeparator);
}

} // namespace

bool QvSettingsXMLUtilities::isSafeComponent(const QString &part)
{
    return !part.isEmpty() && !part.contains(kSeparator) && !part.contains(kWildcard);
}

QString QvSettingsXMLUtilities::profilePath(const QString &device)
{
    if (!isSafeComponent(device))
        return {};
    return joined({QLatin1String(kDevices), device, QLatin1String(kProfiles)});
}

QString QvSettingsXMLUtilities::layerPath(const QString &device, const QString &profileUUID)
{
    if (!isSafeComponent(device) || !isSafeComponent(profileUUID))
        return {};
    return joined({QLatin1String(kDevices), device, QLatin1String(kProfiles), profileUUID, QLatin1String(kRGBLayers)});
}

QString QvSettingsXMLUtilities::calibrationPath(const QString &device)
{
    if (!isSafeComponent(device))
        return {};
    return joined({QLatin1String(kDevices), device, QLatin1String(kCalibration)});
}

QString QvSettingsXMLUtilities::itemName(const QString &uuid)
{
    return isSafeComponent(uuid) ? uuid + QLatin1String(kItemExtension) : QString();
}

QString QvSettingsXMLUtilities::profileListPattern(const QString &device)
{
    const QString path = profilePath(device);
    return path.isEmpty() ? QString() : kWildcard + path + kWildcard;
}

QString QvSettingsXMLUtilities::calibrationListPattern(const QString &device)
{
    const QString path = calibrationPath(device);
    return path.isEmpty() ? QString() : kWildcard + path + kWildcard;
}

bool QvSettingsXMLUtilities::isValidObject(const QVariant &object)
{
    if (!object.isValid() || object.isNull())
        return false;
    switch (object.typeId()) {
    case QMetaType::QString: return !object.toString().isEmpty();
    case QMetaType::QByteArray: return !object.toByteArray().isEmpty();
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return !object.toList().isEmpty();
    case QMetaType::QVariantMap: return !object.toMap().isEmpty();
    default: return true;
    }
}

int QvSettingsXMLUtilities::xmlTypeFromPath(const QVariant &path)
{
    const QStringList parts = componentsOf(path);
    if (parts.isEmpty())
        return kTypeOther;
    const QString &last = parts.last();
    if (last == QLatin1String(kRGBLayers))
        return kTypeRGBLayers;
    if (last == QLatin1String(kProfiles))
        return kTypeProfiles;
    if (last == QLatin1String(kMacros))
        return kTypeMacros;
    return kTypeOther;
}

QString QvSettingsXMLUtilities::deviceNameFromXMLPath(const QVariant &path)
{
    const QStringList parts = componentsOf(path);
    return parts.size() >= 2 ? parts.at(1) : QString();
}

QString QvSettingsXMLUtilities::profileUUIDFromRGBLayerPath(const QVariant &path)
{
    const QStringList parts = componentsOf(path);
    return parts.size() >= 4 ? parts.at(3) : QString();
}

int QvSettingsXMLUtilities::typeOfRGBXML(const QString &document)
{
    // The root element decides: a layer whose text mentions tiers stays a layer.
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("Tiers"))
                return kTierList;
            if (reader.name() == QLatin1String("RGBLayer"))
                return kLayer;
            return kNeither;
        }
    }
    return kNeither;
}

} // namespace qv::updater
