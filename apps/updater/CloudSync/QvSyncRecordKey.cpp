#include "apps/updater/CloudSync/QvSyncRecordKey.h"

#include <QVariantList>

namespace qv::updater {

std::optional<QString> QvSyncRecordKey::of(const QVariantMap &record)
{
    for (const char *key : {"uuid", "UUID"}) {
        const QString value = record.value(QLatin1String(key)).toString();
        if (!value.isEmpty())
            return value;
    }
    const QString device = record.value(QStringLiteral("DeviceName")).toString();
    const QString name = record.value(QStringLiteral("Name")).toString();
    if (!device.isEmpty() && !name.isEmpty())
        return QStringLiteral("%1_%2").arg(device, name);
    return std::nullopt;
}

QString QvSyncRecordKey::layerListKey(const QString &device, const QString &profile)
{
    return QStringLiteral("layerFiles_%1_%2").arg(device, profile);
}

QVariantList QvSyncRecordKey::mergedLayerFiles(const QVariantList &earlier, const QVariantList &later)
{
    QVariantList merged = earlier;
    for (const QVariant &uuid : later) {
        if (!merged.contains(uuid))
            merged.append(uuid);
    }
    return merged;
}

} // namespace qv::updater
