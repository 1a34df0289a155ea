#pragma once
// The key a queued or kept settings change is filed under: its item "uuid",
// else its "UUID", else "DeviceName" and "Name" joined with "_". Pure; any
// thread.
#include <QString>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

struct QvSyncRecordKey
{
    static std::optional<QString> of(const QVariantMap &record);
    // The "uuid" that files a layer-list notice: one per profile of a device.
    static QString layerListKey(const QString &device, const QString &profile);
    // Two layer lists of one profile as one, the first one's order first.
    static QVariantList mergedLayerFiles(const QVariantList &earlier, const QVariantList &later);
};

} // namespace qv::updater
