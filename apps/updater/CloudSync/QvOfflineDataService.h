#pragma once
// The offline switch ("shouldGoOffline") and, per account, the offline data
// ("OFFLINE_DATA"): the settings changes that could not be sent, with the
// timestamps of the sign-in's conflict rule, in the updater's user defaults.
// The dictionary is changed from the main thread (keeping) and the replay
// thread (removals): one lock serialises the changes, and each one rewrites
// "OFFLINE_DATA" whole. Records never hold the account's id or token.
#include "apps/updater/Sync/QvOfflineService.h"

#include <QVariantMap>

#include <atomic>
#include <memory>
#include <mutex>

namespace qv {
class UserDefaults;
}

namespace qv::updater {

class QvOfflineDataService final : public QvOfflineService
{
public:
    static constexpr char kOfflineDataKey[] = "OFFLINE_DATA";
    static constexpr char kShouldGoOffline[] = "shouldGoOffline";
    static constexpr char kAdded[] = "OFFLINE DATA ADDED";
    static constexpr char kDeleted[] = "OFFLINE DATA DELETED";
    static constexpr char kLastSync[] = "Last Timestamp sync";
    static constexpr char kLastOfflineSync[] = "Last timestamp sync for offline data";
    static constexpr char kDelta[] = "Delta time for timestamp";
    static constexpr char kLoginTimestamp[] = "Login Timestamp";
    static constexpr char kLoginStatus[] = "OFFLINE_ENTRY_LOGIN";

    // Over the updater's own domain unless another is named.
    explicit QvOfflineDataService(const QString &domain = {});
    ~QvOfflineDataService() override;

    void initialize() override;
    [[nodiscard]] bool offlineMode() override;
    void setOfflineMode(bool offline) override;
    [[nodiscard]] bool serverReachable() const { return _serverReachable; }
    void setServerReachable(bool reachable) override { _serverReachable = reachable; }
    [[nodiscard]] bool initiatedByUser() const { return _initiatedByUser; }
    void setInitiatedByUser(bool initiated) override { _initiatedByUser = initiated; }
    [[nodiscard]] QVariantMap mOfflineData();

    [[nodiscard]] double lastOnlineDataTimeStampforUser(const QString &user) override;
    void setLastOnlineDataTimeStamp(double seconds, const QString &user) override;
    [[nodiscard]] double logOffLastSyncTimeStampforUser(const QString &user);
    void setLogOffLastSyncTimeStamp(double seconds, const QString &user) override;
    [[nodiscard]] double offlineTimeStampDeltaforUser(const QString &user) override;
    void setOfflineTimeStampDelta(double seconds, const QString &user) override;
    [[nodiscard]] double loginTimeStampforUser(const QString &user);
    void setLoginTimeStamp(double seconds, const QString &user) override;
    [[nodiscard]] int dataLoginStatusforUser(const QString &user);
    void setDataLoginStatus(int status, const QString &user) override;

    [[nodiscard]] bool hasEntryForUser(const QString &user) override;
    void addToOfflineData(const QVariantMap &record, const QString &user) override;
    void addToDeletedOfflineData(const QVariantMap &record, const QString &user) override;
    void removeFromOfflineData(const QVariantMap &record, const QString &user) override;
    void removeFromDeletedOfflineData(const QVariantMap &record, const QString &user) override;
    void clearOfflineDataForUser(const QString &user) override;
    [[nodiscard]] bool userHasOfflineData(const QString &user) override;
    [[nodiscard]] QVariantMap offlineEntryForUser(const QString &user) override;

private:
    void change(const QVariantMap &record, const QString &user, const char *side, bool add);
    void setValue(const QString &user, const char *key, const QVariant &value);
    [[nodiscard]] QVariant valueOf(const QString &user, const char *key);
    // Writes the whole dictionary; called under _lock.
    void store();

    std::unique_ptr<qv::UserDefaults> _defaults;
    std::mutex _lock;
    QVariantMap _offlineData; // under _lock
    std::atomic<bool> _serverReachable {true};
    std::atomic<bool> _initiatedByUser {false};
};

} // namespace qv::updater
