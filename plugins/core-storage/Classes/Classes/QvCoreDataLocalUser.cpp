#include "plugins/core-storage/Classes/Classes/QvCoreDataLocalUser.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

namespace qv {
namespace {

bool isDictionary(const QVariant &details)
{
    return details.typeId() == QMetaType::QVariantMap || details.typeId() == QMetaType::QVariantHash;
}

} // namespace

std::shared_ptr<QvCoreDataLocalUser> QvCoreDataLocalUser::initWithUserInfo(const QVariantMap &userInfo,
                                                                           QvCoreDataUtility *coreDataUtility)
{
    const QVariant name = userInfo.value(QLatin1String(kCoreDataUsernameKey));
    if (!coreDataUtility || name.typeId() != QMetaType::QString)
        return nullptr;
    return std::make_shared<QvCoreDataLocalUser>(Passkey{}, name.toString(), coreDataUtility);
}

QvCoreDataLocalUser::QvCoreDataLocalUser(Passkey, const QString &username, QvCoreDataUtility *coreDataUtility)
    : _username(username), _coreDataUtility(coreDataUtility)
{
}

// Names match exactly, like every look-up of the store.
QvPredicate QvCoreDataLocalUser::allDevices() const
{
    return QvPredicate::equals(QStringLiteral("localuser.Username"), _username);
}

QvPredicate QvCoreDataLocalUser::device(const QString &deviceName) const
{
    return allDevices() && QvPredicate::equals(QStringLiteral("DeviceName"), deviceName);
}

QvPredicate QvCoreDataLocalUser::calibrationList(const QString &deviceName) const
{
    return QvPredicate::equals(QStringLiteral("device.localuser.Username"), _username)
        && QvPredicate::equals(QStringLiteral("device.DeviceName"), deviceName);
}

bool QvCoreDataLocalUser::isValid()
{
    if (!_isValid)
        return false;
    const int rc = _coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords users;
        return _coreDataUtility->getLocalUsersWithPredicate(
            QvPredicate::equals(QLatin1String(kCoreDataUsernameKey), _username), users, &context);
    });
    if (rc != CoreDataResultDone)
        invalidate();
    return _isValid;
}

std::optional<QVariantList> QvCoreDataLocalUser::devices()
{
    if (!_isValid)
        return std::nullopt;
    QVariantList found;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords records;
        const int rc = _coreDataUtility->getDevicesWithPredicate(allDevices(), records, &context);
        if (rc == CoreDataResultDone) {
            for (const QvEntityRecord &r : records)
                found.append(r.getDictionaryDetails());
        }
        return rc;
    });
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

std::optional<QVariantMap> QvCoreDataLocalUser::deviceWithName(const QString &deviceName)
{
    if (!_isValid || deviceName.isNull())
        return std::nullopt;
    std::optional<QVariantMap> found;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords records;
        const int rc = _coreDataUtility->getDevicesWithPredicate(device(deviceName), records, &context);
        if (rc == CoreDataResultDone)
            found = records.first().getDictionaryDetails();
        return rc;
    });
    return found;
}

std::optional<QVariantMap> QvCoreDataLocalUser::calibrationListForDevice(const QString &deviceName)
{
    if (!_isValid || deviceName.isNull())
        return std::nullopt;
    std::optional<QVariantMap> found;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords records;
        const int rc = _coreDataUtility->getCalibrationListWithPredicate(calibrationList(deviceName), records, &context);
        if (rc == CoreDataResultDone)
            found = records.first().getDictionaryDetails();
        return rc;
    });
    return found;
}

int QvCoreDataLocalUser::updateDeviceWithName(const QString &deviceName, const QVariant &details)
{
    return _coreDataUtility->performWriteOperation(
        [&](QvCoreDataContext &context) { return updateCoreDeviceWithName(deviceName, details, context); });
}

int QvCoreDataLocalUser::addDevice(const QVariant &details)
{
    return _coreDataUtility->performWriteOperation(
        [&](QvCoreDataContext &context) { return addCoreDevice(details, context); });
}

int QvCoreDataLocalUser::removeDeviceWithName(const QString &deviceName)
{
    return _coreDataUtility->performWriteOperation(
        [&](QvCoreDataContext &context) { return removeCoreDeviceWithName(deviceName, context); });
}

int QvCoreDataLocalUser::updateCalibrationListWithDetails(const QVariant &details, const QString &deviceName)
{
    return _coreDataUtility->performWriteOperation([&](QvCoreDataContext &context) {
        return updateCoreCalibrationListWithDetails(details, deviceName, context);
    });
}

int QvCoreDataLocalUser::updateCoreDeviceWithName(const QString &deviceName, const QVariant &details,
                                                  QvCoreDataContext &context)
{
    if (!_isValid || _username.isEmpty() || !isDictionary(details) || deviceName.isNull())
        return CoreDataResultNotSaved;
    return _coreDataUtility->updateDeviceWithPredicate(device(deviceName), details, &context);
}

int QvCoreDataLocalUser::addCoreDevice(const QVariant &details, QvCoreDataContext &context)
{
    if (!_isValid || _username.isEmpty() || !isDictionary(details))
        return CoreDataResultInvalid;
    const QVariant name = details.toMap().value(QLatin1String(kCoreDataDeviceNameKey));
    if (name.typeId() != QMetaType::QString)
        return CoreDataResultInvalid;
    QvEntityRecords existing;
    if (_coreDataUtility->getDevicesWithPredicate(device(name.toString()), existing, &context) == CoreDataResultDone)
        return CoreDataResultExists;
    return _coreDataUtility->addLocalDeviceWithDetails(details, _username, &context);
}

int QvCoreDataLocalUser::removeCoreDeviceWithName(const QString &deviceName, QvCoreDataContext &context)
{
    if (!_isValid || _username.isEmpty() || deviceName.isNull())
        return CoreDataResultInvalid;
    return _coreDataUtility->removeDeviceWithPredicate(device(deviceName), &context);
}

int QvCoreDataLocalUser::updateCoreCalibrationListWithDetails(const QVariant &details, const QString &deviceName,
                                                              QvCoreDataContext &context)
{
    if (!_isValid || _username.isEmpty() || !isDictionary(details) || deviceName.isNull())
        return CoreDataResultNotSaved;
    if (_coreDataUtility->updateCalibrationListWithPredicate(calibrationList(deviceName), details, &context)
        == CoreDataResultDone)
        return CoreDataResultDone;
    return _coreDataUtility->createCalibrationList(device(deviceName), details, &context);
}

} // namespace qv
