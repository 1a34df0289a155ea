#pragma once
// The sync queue: per user the store changes waiting to be posted, as
// "SYNC DATA ADDED" and "SYNC DATA DELETED" keyed by record, and the wait
// that ends once no change has come for a while (3.0 s) with "qv data sync
// timer expired". Changes come from the store intake's thread and from the
// main thread: one lock serialises them, each replacing the user's entry
// whole. The wait runs on the main thread, on qv::Clock.
#include "apps/updater/Sync/QvDataSyncService.h"

#include "platform/foundation/Clock.h"

#include <QVariantMap>

#include <memory>
#include <mutex>

namespace qv {
class MainQueueTimer;
}

namespace qv::updater {

class QvDataSyncQueue final : public QvDataSyncService
{
public:
    static constexpr char kAdded[] = "SYNC DATA ADDED";
    static constexpr char kDeleted[] = "SYNC DATA DELETED";
    static constexpr char kTimerExpired[] = "qv data sync timer expired";
    static constexpr double kDefaultExpiration = 3.0;

    QvDataSyncQueue();
    ~QvDataSyncQueue() override;
    QvDataSyncQueue(const QvDataSyncQueue &) = delete;
    QvDataSyncQueue &operator=(const QvDataSyncQueue &) = delete;

    // An addition replaces the pending one of its key; two layer lists of
    // one profile are merged.
    void addToSyncData(const QVariantMap &record, const QString &user) override;
    void addToDeletedSyncData(const QVariantMap &record, const QString &user) override;
    void removeFromSyncData(const QVariantMap &record, const QString &user) override;
    void removeFromDeletedSyncData(const QVariantMap &record, const QString &user) override;
    void removeConsumedSyncData(const QVariantMap &record, const QString &user, bool deletion) override;
    void clearSyncDataForUser(const QString &user) override;
    [[nodiscard]] bool userHasSyncData(const QString &user) override;
    [[nodiscard]] QVariantMap syncData() override;

    // The wait (main thread).
    void runTimer();
    void stopTimer();
    void postTimerExpired();
    [[nodiscard]] bool isTimerRunning() const;
    // Stops the running wait; a positive value becomes the new wait.
    void setTimerExpiration(double seconds);

private:
    enum class Side { Added, Deleted };
    // Applies one change under the lock; false when the record has no key.
    // Removal only of the same record, when onlyIfSame.
    bool change(const QVariantMap &record, const QString &user, Side side, bool add, bool onlyIfSame = false);
    // Restarts the wait on the main thread, without waiting.
    void restartTimer();

    mutable std::mutex _lock;
    QVariantMap _syncData;                          // under _lock
    double _syncDataExpiration = kDefaultExpiration; // main thread
    std::unique_ptr<qv::MainQueueTimer> _syncDataTimer; // main thread
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

} // namespace qv::updater
