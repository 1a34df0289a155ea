#pragma once
// The offline mode and the users' offline data, as the updater core and the
// store bridge call them. This base keeps nothing: never offline, no offline
// data; CloudSync/QvOfflineDataService keeps them in the user defaults.
#include <QString>
#include <QVariantMap>

namespace qv::updater {

class QvOfflineService
{
public:
    virtual ~QvOfflineService() = default;

    virtual void initialize() {}
    [[nodiscard]] virtual bool offlineMode() { return false; }
    virtual void setOfflineMode(bool) {}
    virtual void setInitiatedByUser(bool) {}
    virtual void setServerReachable(bool) {}
    [[nodiscard]] virtual bool userHasOfflineData(const QString &) { return false; }
    virtual void setDataLoginStatus(int, const QString &) {}
    virtual void setLastOnlineDataTimeStamp(double, const QString &) {}
    [[nodiscard]] virtual double lastOnlineDataTimeStampforUser(const QString &) { return 0; }
    virtual void setLoginTimeStamp(double, const QString &) {}
    virtual void setOfflineTimeStampDelta(double, const QString &) {}
    [[nodiscard]] virtual double offlineTimeStampDeltaforUser(const QString &) { return 0; }
    virtual void setLogOffLastSyncTimeStamp(double, const QString &) {}
    // Whether the user has an entry in the offline data.
    [[nodiscard]] virtual bool hasEntryForUser(const QString &) { return false; }
    // Kept additions and deletions of settings items, keyed by record.
    virtual void addToOfflineData(const QVariantMap &, const QString &) {}
    virtual void addToDeletedOfflineData(const QVariantMap &, const QString &) {}
    virtual void removeFromOfflineData(const QVariantMap &, const QString &) {}
    virtual void removeFromDeletedOfflineData(const QVariantMap &, const QString &) {}
    virtual void clearOfflineDataForUser(const QString &) {}
    // A copy of the user's entry; empty when there is none.
    [[nodiscard]] virtual QVariantMap offlineEntryForUser(const QString &) { return {}; }
};

} // namespace qv::updater
