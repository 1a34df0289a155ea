#pragma once
// What a registered receiver of the cache (a per-device storage facade)
// implements. coreDataChanged() hears that one of its queued writes has
// finished, on the cache's worker, with {"result": the store client's result,
// "operation": the CacheOperation}. The others pass on changes that other
// processes made in the store (a CoreDataChangeCode each), on the cache's
// change queue or its worker; a receiver overrides those it cares about.

#include <QString>
#include <QVariantMap>

namespace qv {

class QvCoreDataCacheProtocol
{
public:
    virtual ~QvCoreDataCacheProtocol() = default;
    virtual void coreDataChanged(const QVariantMap &completion) = 0;
    virtual void batchUpdateStarted(bool) {}
    virtual void deviceChange(const QString &, int) {}
    virtual void macroChangeUUID(const QString &, int) {}
    virtual void interDeviceChangeUUID(const QString &, int) {}
    virtual void profileChageUUID(const QString &, const QString &, int) {}
    virtual void calibrationListChageForDevice(const QString &, int) {}
    // (layer uuid, device name, profile uuid, change)
    virtual void rgblayerChange(const QString &, const QString &, const QString &, int) {}
    virtual void userChange(int) {}
};

} // namespace qv
