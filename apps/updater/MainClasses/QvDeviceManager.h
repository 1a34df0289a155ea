#pragma once
// The updater's cache of per-product information from the cloud's
// device-information replies ({"pid", "name", "cdname", "intname",
// "editionID"}), keyed by product id. A product the cache does not hold is
// answered from the device tables. Owned by the main thread; no lock.

#include <QString>
#include <QVariantMap>

namespace qv::updater {

class QvDeviceInfo;

class QvDeviceManager
{
public:
    static QvDeviceManager &sharedDeviceManager();
    // A cache that falls back to the given tables (not owned; they outlive it).
    explicit QvDeviceManager(const QvDeviceInfo &tables);

    // Ignored without "pid"; replaces an earlier entry of the same product.
    void addDeviceInfo(const QVariantMap &info);
    void removeDeviceInfoForPID(qint64 pid);

    // The cached entry, else the table's record; empty when neither has it.
    [[nodiscard]] QVariantMap deviceInfoForPID(qint64 pid) const;
    // By name, with a leading "Quorvik " ignored: the first cached entry whose
    // name, internal name or store name matches, else the table's record.
    [[nodiscard]] QVariantMap deviceInfoForDeviceName(const QString &name) const;

    [[nodiscard]] QString displayNameForPID(qint64 pid) const;
    [[nodiscard]] QString coreDataNameForPID(qint64 pid) const; // "cdname", else "name"
    [[nodiscard]] QString internalNameForPID(qint64 pid) const; // "intname", else "name"
    [[nodiscard]] QString displayNameForDeviceName(const QString &name) const;
    [[nodiscard]] qint64 editionIDForPID(qint64 pid) const; // 0 when not known

private:
    const QvDeviceInfo *_tables;
    QVariantMap _qvDevices;
};

} // namespace qv::updater
