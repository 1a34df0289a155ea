#include "apps/updater/CloudSync/QvDataSyncQueue.h"

#include "apps/updater/CloudSync/QvSyncRecordKey.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/NotificationCenter.h"

#include <chrono>

namespace qv::updater {
namespace {

const QString kLayerFiles = QStringLiteral("layerFiles");
const QString kChangeKey = QStringLiteral("change key");
constexpr int kLayerListSaved = 26;

} // namespace

QvDataSyncQueue::QvDataSyncQueue() = default;

QvDataSyncQueue::~QvDataSyncQueue()
{
    _lifetime.reset();
    stopTimer();
}

bool QvDataSyncQueue::change(const QVariantMap &record, const QString &user, Side side, bool add, bool onlyIfSame)
{
    const std::optional<QString> key = QvSyncRecordKey::of(record);
    if (!key)
        return false;
    const QString sideKey = QLatin1String(side == Side::Added ? kAdded : kDeleted);
    std::lock_guard guard(_lock);
    if (!add && !_syncData.contains(user))
        return true;
    QVariantMap entry = _syncData.value(user).toMap();
    QVariantMap records = entry.value(sideKey).toMap();
    if (add) {
        QVariantMap stored = record;
        const QVariantMap earlier = records.value(*key).toMap();
        // Two layer-list notices of one profile within a wait: both lists.
        if (record.value(kChangeKey).toInt() == kLayerListSaved && earlier.contains(kLayerFiles))
            stored.insert(kLayerFiles, QvSyncRecordKey::mergedLayerFiles(earlier.value(kLayerFiles).toList(),
                                                                         record.value(kLayerFiles).toList()));
        records.insert(*key, stored);
    } else {
        if (onlyIfSame && records.value(*key).toMap() != record)
            return true;
        records.remove(*key);
    }
    entry.insert(sideKey, records);
    _syncData.insert(user, entry);
    return true;
}

void QvDataSyncQueue::addToSyncData(const QVariantMap &record, const QString &user)
{
    if (change(record, user, Side::Added, true))
        restartTimer();
}

void QvDataSyncQueue::addToDeletedSyncData(const QVariantMap &record, const QString &user)
{
    if (change(record, user, Side::Deleted, true))
        restartTimer();
}

void QvDataSyncQueue::removeFromSyncData(const QVariantMap &record, const QString &user)
{
    if (change(record, user, Side::Added, false))
        restartTimer();
}

void QvDataSyncQueue::removeFromDeletedSyncData(const QVariantMap &record, const QString &user)
{
    if (change(record, user, Side::Deleted, false))
        restartTimer();
}

void QvDataSyncQueue::removeConsumedSyncData(const QVariantMap &record, const QString &user, bool deletion)
{
    if (change(record, user, deletion ? Side::Deleted : Side::Added, false, /*onlyIfSame=*/true))
        restartTimer();
}

void QvDataSyncQueue::clearSyncDataForUser(const QString &user)
{
    std::lock_guard guard(_lock);
    if (_syncData.contains(user))
        _syncData.insert(user, QVariantMap {{QLatin1String(kAdded), QVariantMap {}},
                                            {QLatin1String(kDeleted), QVariantMap {}}});
}

bool QvDataSyncQueue::userHasSyncData(const QString &user)
{
    std::lock_guard guard(_lock);
    const QVariantMap entry = _syncData.value(user).toMap();
    return !entry.value(QLatin1String(kAdded)).toMap().isEmpty()
        || !entry.value(QLatin1String(kDeleted)).toMap().isEmpty();
}

QVariantMap QvDataSyncQueue::syncData()
{
    std::lock_guard guard(_lock);
    return _syncData;
}

void QvDataSyncQueue::restartTimer()
{
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueue::async([this, alive] {
        if (!alive.expired())
            runTimer();
    });
}

void QvDataSyncQueue::runTimer()
{
    stopTimer();
    const auto wait = std::chrono::duration_cast<qv::Clock::Duration>(
        std::chrono::duration<double>(_syncDataExpiration));
    const std::weak_ptr<int> alive = _lifetime;
    _syncDataTimer = std::make_unique<qv::MainQueueTimer>(wait, [this, alive] {
        if (!alive.expired())
            postTimerExpired();
    });
}

void QvDataSyncQueue::stopTimer()
{
    if (_syncDataTimer)
        _syncDataTimer->invalidate();
    _syncDataTimer.reset();
}

bool QvDataSyncQueue::isTimerRunning() const
{
    return _syncDataTimer && _syncDataTimer->isValid();
}

void QvDataSyncQueue::postTimerExpired()
{
    stopTimer();
    NotificationCenter::defaultCenter().post(QLatin1String(kTimerExpired), QVariant::fromValue(quintptr(this)),
                                             syncData());
}

void QvDataSyncQueue::setTimerExpiration(double seconds)
{
    stopTimer();
    if (seconds > 0)
        _syncDataExpiration = seconds;
}

} // namespace qv::updater
