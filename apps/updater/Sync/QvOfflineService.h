#pragma once
// The offline mode and the user's offline data, as the updater core calls
// them. This base keeps nothing: never offline, no offline data; the sync
// code derives from it. Main thread.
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
    // Whether the user has an entry in the offline data.
    [[nodiscard]] virtual bool hasEntryForUser(const QString &) { return false; }
    // Keeps a settings addition or deletion (post types 0, 1, 3, 9, 22, 23)
    // that the session could not send, for the user's next connected session.
    virtual void addOfflineData(const QVariantMap &, int) {}
};

} // namespace qv::updater
