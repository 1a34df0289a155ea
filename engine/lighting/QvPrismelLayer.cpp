#include "engine/lighting/QvPrismelLayer.h"

#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelValue.h"

namespace qv {

bool QvPrismelLayer::isEnabled(const QVariantMap &layer)
{
    return QvPrismelValue::flagValue(layer.value(prismelkey::enabled));
}

std::optional<QvPrismelEffectKind> QvPrismelLayer::effectKind(const QVariantMap &layer)
{
    const QVariant effect = layer.value(prismelkey::effect);
    if (effect.typeId() != QMetaType::QString)
        return std::nullopt;
    return QvPrismelEffectName::kindOf(effect.toString());
}

std::optional<QVariantMap> QvPrismelLayer::groups(const QVariantMap &layer)
{
    const QVariant groups = layer.value(prismelkey::groups);
    if (groups.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QVariantMap result = groups.toMap();
    if (result.isEmpty())
        result.insert(QStringLiteral("0"), QVariantMap());
    return result;
}

QVariantList QvPrismelLayer::layerKeyList(const QVariantMap &layer)
{
    const QVariant keys = layer.value(prismelkey::layerKeys);
    if (keys.typeId() == QMetaType::QVariantMap)
        return keys.toMap().values();
    if (keys.typeId() == QMetaType::QVariantList)
        return keys.toList();
    return {};
}

std::optional<qint64> QvPrismelLayer::groupNumber(const QVariantMap &layerKey)
{
    const QVariant groupid = layerKey.value(prismelkey::groupid);
    if (!QvPrismelValue::isNumber(groupid))
        return std::nullopt;
    return QvPrismelValue::integerValue(groupid);
}

std::optional<QvPrismelKeyPosition> QvPrismelLayer::position(const QVariantMap &layerKey)
{
    const std::optional<qint64> row = QvPrismelValue::integerValue(layerKey.value(prismelkey::row));
    const std::optional<qint64> column = QvPrismelValue::integerValue(layerKey.value(prismelkey::column));
    if (!row || !column)
        return std::nullopt;
    return QvPrismelKeyPosition{qint32(*row), qint32(*column)};
}

QMap<qint64, QVariantList> QvPrismelLayer::keyGroupings(const QVariantList &layerKeys)
{
    QMap<qint64, QVariantList> result;
    for (const QVariant &key : layerKeys) {
        const QVariantMap layerKey = key.toMap();
        if (const std::optional<qint64> group = groupNumber(layerKey))
            result[*group].append(layerKey);
    }
    return result;
}

std::optional<qint64> QvPrismelLayer::groupIdNumber(const QString &groupId)
{
    bool ok = false;
    const qint64 number = groupId.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

QVariantMap QvPrismelLayer::effectSettings(const QVariantList &layerKeys, const QVariantMap &settings)
{
    return {{prismelkey::layerKeys, layerKeys}, {prismelkey::settings, settings}};
}

QMap<QString, QVariantMap> QvPrismelLayer::effectSettingsByGroup(const QVariantMap &layer)
{
    QMap<QString, QVariantMap> result;
    const std::optional<QVariantMap> layerGroups = groups(layer);
    if (!isEnabled(layer) || !effectKind(layer) || !layerGroups)
        return result;
    const QMap<qint64, QVariantList> groupings = keyGroupings(layerKeyList(layer));
    for (auto it = layerGroups->cbegin(); it != layerGroups->cend(); ++it) {
        const std::optional<qint64> number = groupIdNumber(it.key());
        if (!number || !groupings.contains(*number))
            continue;
        result.insert(it.key(), effectSettings(groupings.value(*number), it.value().toMap()));
    }
    return result;
}

} // namespace qv
