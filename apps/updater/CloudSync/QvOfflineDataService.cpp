#include "apps/updater/CloudSync/QvOfflineDataService.h"

#include "apps/updater/CloudSync/QvSyncRecordKey.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/UserDefaults.h"

#include <QLoggingCategory>

namespace qv::updater {
namespace {

Q_LOGGING_CATEGORY(lcOffline, "qv.updater.offline")

// The account's credentials stay in the session and the keychain.
QVariantMap withoutCredentials(QVariantMap record)
{
    record.remove(QStringLiteral("ID"));
    record.remove(QStringLiteral("Token"));
    return record;
}

} // namespace

QvOfflineDataService::QvOfflineDataService(const QString &domain)
    : _defaults(std::make_unique<qv::UserDefaults>(domain.isEmpty() ? QLatin1String(constants::kDefaultsDomain)
                                                                    : domain))
{
}

QvOfflineDataService::~QvOfflineDataService() = default;

void QvOfflineDataService::initialize()
{
    // The switch itself is the defaults' value, read at every ask: an
    // updater started in offline mode stays in it.
    (void)offlineMode();
    _serverReachable = true;
    _initiatedByUser = false;
    std::lock_guard guard(_lock);
    if (!_defaults->contains(QLatin1String(kOfflineDataKey)))
        store();
    _offlineData = _defaults->dictionaryValue(QLatin1String(kOfflineDataKey));
}

bool QvOfflineDataService::offlineMode()
{
    // Read each time: the configurator writes the same value.
    const QString key = QLatin1String(kShouldGoOffline);
    if (!_defaults->contains(key)) {
        setOfflineMode(false);
        return false;
    }
    return _defaults->boolValue(key);
}

void QvOfflineDataService::setOfflineMode(bool offline)
{
    if (!_defaults->setValue(QLatin1String(kShouldGoOffline), offline))
        qCWarning(lcOffline) << "the offline switch could not be written";
}

QVariantMap QvOfflineDataService::mOfflineData()
{
    std::lock_guard guard(_lock);
    return _offlineData;
}

void QvOfflineDataService::store()
{
    if (!_defaults->setValue(QLatin1String(kOfflineDataKey), _offlineData))
        qCWarning(lcOffline) << "the offline data could not be written";
}

void QvOfflineDataService::setValue(const QString &user, const char *key, const QVariant &value)
{
    if (user.isEmpty())
        return;
    std::lock_guard guard(_lock);
    QVariantMap entry = _offlineData.value(user).toMap();
    entry.insert(QLatin1String(key), value);
    _offlineData.insert(user, entry);
    store();
}

QVariant QvOfflineDataService::valueOf(const QString &user, const char *key)
{
    std::lock_guard guard(_lock);
    return _offlineData.value(user).toMap().value(QLatin1String(key));
}

double QvOfflineDataService::lastOnlineDataTimeStampforUser(const QString &user)
{
    return valueOf(user, kLastSync).toDouble();
}

void QvOfflineDataService::setLastOnlineDataTimeStamp(double seconds, const QString &user)
{
    setValue(user, kLastSync, seconds);
}

double QvOfflineDataService::logOffLastSyncTimeStampforUser(const QString &user)
{
    return valueOf(user, kLastOfflineSync).toDouble();
}

void QvOfflineDataService::setLogOffLastSyncTimeStamp(double seconds, const QString &user)
{
    setValue(user, kLastOfflineSync, seconds);
}

double QvOfflineDataService::offlineTimeStampDeltaforUser(const QString &user)
{
    return valueOf(user, kDelta).toDouble();
}

void QvOfflineDataService::setOfflineTimeStampDelta(double seconds, const QString &user)
{
    setValue(user, kDelta, seconds);
}

double QvOfflineDataService::loginTimeStampforUser(const QString &user)
{
    return valueOf(user, kLoginTimestamp).toDouble();
}

void QvOfflineDataService::setLoginTimeStamp(double seconds, const QString &user)
{
    setValue(user, kLoginTimestamp, seconds);
}

int QvOfflineDataService::dataLoginStatusforUser(const QString &user)
{
    return valueOf(user, kLoginStatus).toInt();
}

void QvOfflineDataService::setDataLoginStatus(int status, const QString &user)
{
    setValue(user, kLoginStatus, status);
}

bool QvOfflineDataService::hasEntryForUser(const QString &user)
{
    std::lock_guard guard(_lock);
    return _offlineData.contains(user);
}

void QvOfflineDataService::change(const QVariantMap &record, const QString &user, const char *side, bool add)
{
    const std::optional<QString> key = QvSyncRecordKey::of(record);
    if (!key || user.isEmpty())
        return;
    std::lock_guard guard(_lock);
    if (!add && !_offlineData.value(user).toMap().contains(QLatin1String(side)))
        return;
    QVariantMap entry = _offlineData.value(user).toMap();
    QVariantMap records = entry.value(QLatin1String(side)).toMap();
    if (add)
        records.insert(*key, withoutCredentials(record));
    else
        records.remove(*key);
    entry.insert(QLatin1String(side), records);
    _offlineData.insert(user, entry);
    store();
}

void QvOfflineDataService::addToOfflineData(const QVariantMap &record, const QString &user)
{
    change(record, user, kAdded, true);
}

void QvOfflineDataService::addToDeletedOfflineData(const QVariantMap &record, const QString &user)
{
    change(record, user, kDeleted, true);
}

void QvOfflineDataService::removeFromOfflineData(const QVariantMap &record, const QString &user)
{
    change(record, user, kAdded, false);
}

void QvOfflineDataService::removeFromDeletedOfflineData(const QVariantMap &record, const QString &user)
{
    change(record, user, kDeleted, false);
}

void QvOfflineDataService::clearOfflineDataForUser(const QString &user)
{
    std::lock_guard guard(_lock);
    if (!_offlineData.contains(user))
        return;
    QVariantMap entry = _offlineData.value(user).toMap();
    entry.insert(QLatin1String(kAdded), QVariantMap {});
    entry.insert(QLatin1String(kDeleted), QVariantMap {});
    _offlineData.insert(user, entry);
    store();
}

bool QvOfflineDataService::userHasOfflineData(const QString &user)
{
    std::lock_guard guard(_lock);
    const QVariantMap entry = _offlineData.value(user).toMap();
    return !entry.value(QLatin1String(kAdded)).toMap().isEmpty()
        || !entry.value(QLatin1String(kDeleted)).toMap().isEmpty();
}

QVariantMap QvOfflineDataService::offlineEntryForUser(const QString &user)
{
    std::lock_guard guard(_lock);
    return _offlineData.value(user).toMap();
}

} // namespace qv::updater
