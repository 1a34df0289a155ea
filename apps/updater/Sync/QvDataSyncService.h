#pragma once
// The store changes not yet sent, per user, as the updater core and the store
// bridge use them. This base holds none; CloudSync/QvDataSyncQueue keeps them.
#include <QString>
#include <QVariantMap>

namespace qv::updater {

class QvDataSyncService
{
public:
    virtual ~QvDataSyncService() = default;

    [[nodiscard]] virtual bool userHasSyncData(const QString &) { return false; }
    virtual void clearSyncDataForUser(const QString &) {}
    // Pending additions and deletions, keyed by record (any thread).
    virtual void addToSyncData(const QVariantMap &, const QString &) {}
    virtual void addToDeletedSyncData(const QVariantMap &, const QString &) {}
    virtual void removeFromSyncData(const QVariantMap &, const QString &) {}
    virtual void removeFromDeletedSyncData(const QVariantMap &, const QString &) {}
    // Takes a posted record off the queue unless a newer change of its key
    // came meanwhile (that one waits for the next expiry).
    virtual void removeConsumedSyncData(const QVariantMap &record, const QString &user, bool deletion)
    {
        if (deletion)
            removeFromDeletedSyncData(record, user);
        else
            removeFromSyncData(record, user);
    }
    // user name -> {"SYNC DATA ADDED", "SYNC DATA DELETED"}: a copy.
    [[nodiscard]] virtual QVariantMap syncData() { return {}; }
};

} // namespace qv::updater
