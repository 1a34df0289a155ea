#include "apps/updater/Sync/QvImportLighting.h"

#include "apps/updater/Documents/QvTierListDocument.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/QvDevicePluginsPlistUtilities.h"
#include "apps/updater/Sync/QvImportStore.h"
#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"
#include "engine/storage/layerdoc/QvLayerFileName.h"

namespace qv::updater {

namespace {

const QString kData = QStringLiteral("Data");
const QString kUUID = QStringLiteral("UUID");
const QString kProduct = QStringLiteral("Product");
const QString kPath = QStringLiteral("Path");
const QString kName = QStringLiteral("Name");
const QString kSaveTimestamp = QStringLiteral("SaveTimestamp");
const QString kEffect = QStringLiteral("Effect");
const QString kCustom = QStringLiteral("CUSTOM");
const QString kLEDList = QStringLiteral("LEDList");
const QString kLEDEffectList = QStringLiteral("LEDEffectList");
const QString kLayerKeys = QStringLiteral("LayerKeys");
const QString kColumn = QStringLiteral("column");

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<qint64> productId(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

QvImportLighting::QvImportLighting(const Differences &differences, const QvDeviceInfo &devices,
                                   const QvDevicePluginsPlistUtilities &plugins, const QString &targetId,
                                   const QString &targetName)
    : _differences(differences)
    , _devices(devices)
    , _plugins(plugins)
    , _targetId(targetId)
    , _targetName(targetName)
{
}

bool QvImportLighting::decideFromTierList(const QString &document)
{
    if (_layersAccepted)
        return true;
    const QVariantMap tiers = QvTierListDocument::parseXMLDataToRGBTierDict(document, QStringLiteral("tier"));
    const std::optional<qint64> target = productId(_targetId);
    if (!target)
        return false;
    const std::optional<double> version = number(tiers.value(QStringLiteral("Version")).toString());
    const std::optional<double> targetVersion = number(_plugins.tierXMLVersionForPid(*target));
    if (!version || !targetVersion)
        return false;
    const std::optional<qint64> source = productId(_sourceId);
    // A newer tier list fits only where the pair waives the version check.
    const bool fits = *version <= *targetVersion
                   || (source && _devices.deviceShouldExcemptLayerVersionCheckFromDevice(*target, *source));
    if (fits && source && _devices.deviceShouldAcceptLayersFromDevice(*target, *source))
        _layersAccepted = true;
    return _layersAccepted;
}

QVariantMap QvImportLighting::readLayer(const QString &document, const QString &uuid) const
{
    if (!qv::QvLayerFileName::isUUIDFileName(uuid))
        return {};
    return qv::QvCoreDataFormatter::convertRGBLayerXMLToDict(document, uuid, _differences.layerDialect)
        .value_or(QVariantMap {});
}

bool QvImportLighting::passesEffectTest(const QString &document, const QString &uuid)
{
    const QVariantMap layer = readLayer(document, uuid);
    const QString effect = layer.value(QStringLiteral("effect")).toString();
    const std::optional<qint64> target = productId(_targetId);
    if (layer.isEmpty() || effect.isEmpty() || !target)
        return false;
    if (_plugins.isEffect(effect, *target))
        return true;
    if (!_exclusionList.contains(uuid))
        _exclusionList.append(uuid);
    return false;
}

std::optional<QVariantMap> QvImportLighting::importedLayer(const QString &document, const QString &uuid)
{
    if (!passesEffectTest(document, uuid))
        return std::nullopt;
    QVariantMap layer = readLayer(document, uuid);
    const std::optional<qint64> target = productId(_targetId);
    const std::optional<qint64> source = productId(_sourceId);
    const bool targetUnderglow = target && _plugins.isUnderglowLEDSupportedByDevice(qint32(*target));
    const bool sourceUnderglow = source && _plugins.isUnderglowLEDSupportedByDevice(qint32(*source));
    if (targetUnderglow && !sourceUnderglow) {
        // Keys without a column of their own would light the underglow.
        QVariantList kept;
        for (const QVariant &key : layer.value(kLayerKeys).toList()) {
            const QVariant column = key.toMap().value(kColumn);
            bool ok = false;
            if (column.isValid() && column.toLongLong(&ok) != 0 && ok)
                kept.append(key);
        }
        layer.insert(kLayerKeys, kept);
    }
    return layer;
}

QVariantMap QvImportLighting::tierList(const QString &document, const QString &uuid) const
{
    if (!qv::QvLayerFileName::isUUIDFileName(uuid))
        return {};
    return QvTierListDocument::parseXMLDataToRGBTierDict(document, uuid, _exclusionList);
}

QVariantMap QvImportLighting::adaptedProfile(const QVariantMap &profile) const
{
    const std::optional<qint64> target = productId(_targetId);
    if (!_sourceHasLighting || _layersAccepted || !target)
        return profile;
    QVariantMap data = profile.value(kData).toMap();
    const QVariantList effects = data.value(kLEDEffectList).toList();
    QVariantList leds = data.value(kLEDList).toList();
    bool changed = false;
    for (QVariant &value : leds) {
        QVariantMap led = value.toMap();
        if (led.value(kEffect).toString() != kCustom)
            continue;
        const std::optional<QVariantMap> fallback =
            _plugins.defaultLightingDictionaryFromList(effects, led.value(QStringLiteral("id")).toString(), qint32(*target));
        if (!fallback || !fallback->contains(kEffect))
            continue;
        led.insert(kEffect, fallback->value(kEffect));
        value = led;
        changed = true;
    }
    if (!changed)
        return profile;
    data.insert(kLEDList, leds);
    QVariantMap adapted = profile;
    adapted.insert(kData, data);
    return adapted;
}

QVariantMap QvImportLighting::withSaveTimestamp(QVariantMap item, const QVariant &saveTimestamp) const
{
    item.insert(kSaveTimestamp, _differences.keepSaveTimestamp && saveTimestamp.isValid() ? saveTimestamp : QVariant(0));
    return item;
}

QVariantMap QvImportLighting::layerItem(const QVariantMap &layer, const QString &profile, const QString &fileName,
                                        const QVariant &saveTimestamp) const
{
    return withSaveTimestamp({{kData, layer},
                              {kUUID, profile},
                              {kProduct, _targetName},
                              {kPath, QvSettingsXMLUtilities::layerPath(_targetName, profile)},
                              {kName, fileName}},
                             saveTimestamp);
}

bool QvImportLighting::storeTierList(const QVariantMap &tierList, const QString &profile, const QString &fileName,
                                     const QVariant &saveTimestamp, QvImportStore &store) const
{
    if (tierList.isEmpty())
        return true;
    const QVariantMap item = withSaveTimestamp({{kData, tierList},
                                                {kUUID, profile},
                                                {kProduct, _targetName},
                                                {kPath, QvSettingsXMLUtilities::layerPath(_targetName, profile)},
                                                {kName, fileName}},
                                               saveTimestamp);
    if (store.postDataToCoreData(item, StorePostRGBTier) != 0)
        return false;
    QVariantMap record {{QStringLiteral("DeviceName"), _targetName}, {kUUID, profile}};
    if (tierList.contains(QStringLiteral("uuid")))
        record.insert(QStringLiteral("uuid"), tierList.value(QStringLiteral("uuid")));
    store.queueTierList(record);
    return true;
}

bool QvImportLighting::storeLayerList(const QMap<QString, QVariantMap> &items,
                                      const QMap<QString, QStringList> &layerFiles, QvImportStore &store) const
{
    if (items.isEmpty())
        return true;
    QVariantMap profiles;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        profiles.insert(it.key(), it.value());
    if (store.postDataToCoreData({{kData, profiles}, {kProduct, _targetName}}, StorePostRGBLayerList) != 0)
        return false;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        QStringList files;
        if (_differences.listEveryLayerDocument) {
            files = layerFiles.value(it.key());
        } else {
            for (const QVariant &item : it.value())
                files.append(item.toMap().value(kData).toMap().value(QStringLiteral("uuid")).toString());
        }
        QVariantList listed;
        for (const QString &file : std::as_const(files))
            listed.append(file);
        store.queueLayerList({{QStringLiteral("layerFiles"), listed},
                              {QStringLiteral("DeviceName"), _targetName},
                              {kUUID, it.key()}});
    }
    return true;
}

} // namespace qv::updater
