// The user object itself: creation, validity, status, and the read, write
// and predicate helpers that the item operations share.
#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataChangeNotification.h"
#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

namespace qv {

std::shared_ptr<QvCoreDataUser> QvCoreDataUser::initWithUserInfo(const QVariantMap &userInfo,
                                                                 QvCoreDataUtility *coreDataUtility)
{
    const QVariant name = userInfo.value(QLatin1String(kCoreDataUsernameKey));
    if (!coreDataUtility || name.typeId() != QMetaType::QString)
        return nullptr;
    return std::make_shared<QvCoreDataUser>(Passkey{}, name.toString(), coreDataUtility);
}

QvCoreDataUser::QvCoreDataUser(Passkey, const QString &username, QvCoreDataUtility *coreDataUtility)
    : _username(username), _coreDataUtility(coreDataUtility)
{
}

bool QvCoreDataUser::isValid()
{
    if (!_isValid)
        return false;
    bool active = false;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords users;
        const int rc = _coreDataUtility->getUsersWithPredicate(userRecord(), users, &context);
        active = rc == CoreDataResultDone && users.first().value(u"IsActive").toBool();
        return rc;
    });
    if (!active)
        invalidate();
    return _isValid;
}

// --- status ------------------------------------------------------------------

int QvCoreDataUser::getStatus()
{
    int status = 1;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords users;
        const int rc = _coreDataUtility->getUsersWithPredicate(userRecord(), users, &context);
        if (rc == CoreDataResultDone)
            status = users.first().value(u"status").toInt(); // 0 when unset
        return rc;
    });
    return status;
}

void QvCoreDataUser::setStatus(int status)
{
    (void)_coreDataUtility->performWriteOperation([&](QvCoreDataContext &context) {
        QvEntityRecords users;
        const int rc = _coreDataUtility->getUsersWithPredicate(userRecord(), users, &context);
        if (rc != CoreDataResultDone)
            return rc;
        // Only the status: the user's devices are not written back with it.
        return _coreDataUtility->updateUserWithPredicate(userRecord(), QVariantMap{{QStringLiteral("Status"), status}},
                                                         &context);
    });
}

std::optional<QString> QvCoreDataUser::getDeviceTypeForDevice(const QString &deviceName)
{
    const std::optional<QVariantMap> device = deviceWithName(deviceName);
    if (!device)
        return std::nullopt;
    const QVariant type = device->value(QStringLiteral("DeviceType"));
    if (type.typeId() != QMetaType::QString)
        return std::nullopt;
    return type.toString();
}

QString QvCoreDataUser::deviceType(const QString &deviceName, QvCoreDataContext &context)
{
    QvEntityRecords devices;
    if (_coreDataUtility->getDevicesWithPredicate(deviceRecord(deviceName), devices, &context) != CoreDataResultDone)
        return QString();
    const QVariant type = devices.first().value(u"DeviceType");
    return type.typeId() == QMetaType::QString ? type.toString() : QString();
}

// --- helpers -----------------------------------------------------------------

int QvCoreDataUser::performWrite(const Body &body)
{
    Changes changes;
    return _coreDataUtility->performWriteOperation(
        [&](QvCoreDataContext &context) {
            changes.clear();
            return body(context, changes);
        },
        [&] {
            for (const QVariantMap &c : std::as_const(changes))
                postChangeNotification(c);
        });
}

std::optional<QVariantList> QvCoreDataUser::readList(const Fetch &fetch, bool reloadOnMiss)
{
    if (!canServe())
        return std::nullopt;
    QVariantList found;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords records;
        const int rc = fetch(records, context);
        if (rc == CoreDataResultDone) {
            for (const QvEntityRecord &r : std::as_const(records))
                found.append(r.getDictionaryDetails());
        }
        return rc;
    });
    if (found.isEmpty()) {
        // So that the next call sees what another process saved meanwhile.
        if (reloadOnMiss)
            (void)_coreDataUtility->reloadCoreData();
        return std::nullopt;
    }
    return found;
}

std::optional<QVariantMap> QvCoreDataUser::readFirst(const Fetch &fetch, bool reloadOnMiss)
{
    if (!canServe())
        return std::nullopt;
    std::optional<QVariantMap> found;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords records;
        const int rc = fetch(records, context);
        if (rc == CoreDataResultDone)
            found = records.first().getDictionaryDetails();
        return rc;
    });
    if (!found && reloadOnMiss)
        (void)_coreDataUtility->reloadCoreData();
    return found;
}

QvCoreDataUser::Fetch QvCoreDataUser::fetchWith(LookUp lookUp, const QvPredicate &predicate)
{
    return [this, lookUp, predicate](QvEntityRecords &records, QvCoreDataContext &context) {
        return (_coreDataUtility->*lookUp)(predicate, records, &context);
    };
}

void QvCoreDataUser::postChangeNotification(const QVariantMap &changes)
{
    (void)QvCoreDataChangeNotification::post(changes);
}

QVariantMap QvCoreDataUser::change(int code, const QVariantMap &items) const
{
    QVariantMap all = items;
    all.insert(QLatin1String(kCoreDataUsernameKey), _username);
    return QvCoreDataChangeNotification::changes(CoreDataChangeCode(code), all);
}

// Names match exactly, like every look-up of the store.
QvPredicate QvCoreDataUser::ofUser(const QString &path) const
{
    return QvPredicate::equals(path + QStringLiteral("user.Username"), _username);
}

QvPredicate QvCoreDataUser::ofDevice(const QString &path, const QString &deviceName) const
{
    return ofUser(path + QStringLiteral("device."))
        && QvPredicate::equals(path + QStringLiteral("device.DeviceName"), deviceName);
}

QvPredicate QvCoreDataUser::ofProfile(const QString &path, const QString &profileUUID,
                                      const QString &deviceName) const
{
    return ofDevice(path + QStringLiteral("profile."), deviceName)
        && QvPredicate::equals(path + QStringLiteral("profile.UUID"), profileUUID);
}

QvPredicate QvCoreDataUser::userRecord() const
{
    return QvPredicate::equals(QLatin1String(kCoreDataUsernameKey), _username);
}

QvPredicate QvCoreDataUser::deviceRecord(const QString &deviceName) const
{
    return ofUser(QString()) && QvPredicate::equals(QLatin1String(kCoreDataDeviceNameKey), deviceName);
}

} // namespace qv
