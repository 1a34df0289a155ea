#pragma once
// The store changes not yet sent, as the updater core asks about them. This
// base holds none; the sync code derives from it. Main thread.
#include <QString>

namespace qv::updater {

class QvDataSyncService
{
public:
    virtual ~QvDataSyncService() = default;

    [[nodiscard]] virtual bool userHasSyncData(const QString &) { return false; }
    virtual void clearSyncDataForUser(const QString &) {}
};

} // namespace qv::updater
