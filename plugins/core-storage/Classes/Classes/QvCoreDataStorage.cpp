#include "plugins/core-storage/Classes/Classes/QvCoreDataStorage.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataChangeNotification.h"
#include "plugins/core-storage/Classes/Classes/QvCoreDataLocalUser.h"
#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"
#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>

namespace qv {
namespace {

const QString kUsername = QLatin1String(kCoreDataUsernameKey);
const QString kIsActive = QStringLiteral("IsActive");
const QString kName = QStringLiteral("Name");

bool isDictionary(const QVariant &details)
{
    return details.typeId() == QMetaType::QVariantMap || details.typeId() == QMetaType::QVariantHash;
}

QvPredicate named(const QString &name)
{
    return QvPredicate::equals(kUsername, name);
}

QvPredicate active()
{
    return QvPredicate::equals(kIsActive, true);
}

QvPredicate groupNamed(const QString &name)
{
    return QvPredicate::equals(kName, name);
}

std::optional<QString> usernameOf(const QvEntityRecord &record)
{
    const QVariant name = record.value(kUsername);
    if (name.typeId() != QMetaType::QString)
        return std::nullopt;
    return name.toString();
}

// A change code as posted: an integer.
std::optional<int> changeCode(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const int code = value.toInt(&ok);
        if (ok)
            return code;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::shared_ptr<QvCoreDataStorage> QvCoreDataStorage::create(QvCoreDataUtility *coreDataUtility)
{
    if (!coreDataUtility)
        return nullptr;
    auto storage = std::make_shared<QvCoreDataStorage>(Passkey{}, coreDataUtility);
    // Delivered on the main thread. The handler holds the object for the
    // call, so a delegate that drops the last reference does not pull it
    // away under the running observer.
    if (QObject *app = QCoreApplication::instance()) {
        const std::weak_ptr<QvCoreDataStorage> weak = storage;
        storage->_observer = DistributedNotificationCenter::defaultCenter().addObserver(
            QLatin1String(kCoreDataChangeNotification),
            [weak](const Notification &notification) {
                if (const auto self = weak.lock())
                    self->coreDataChange(notification);
            },
            app, {}, storage.get());
    }
    return storage;
}

QvCoreDataStorage::QvCoreDataStorage(Passkey, QvCoreDataUtility *coreDataUtility) : _coreDataUtility(coreDataUtility)
{
}

QvCoreDataStorage::~QvCoreDataStorage()
{
    DistributedNotificationCenter::defaultCenter().removeObserver(_observer);
    std::lock_guard lock(_cacheLock);
    _delegate = nullptr;
    _currentUser.reset();
    _currentLocalUser.reset();
}

// --- users -----------------------------------------------------------------

QStringList QvCoreDataStorage::getUsernames()
{
    QStringList names;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords users;
        const int rc = _coreDataUtility->getUsersWithPredicate({}, users, &context);
        for (const QvEntityRecord &user : users) {
            if (const auto name = usernameOf(user))
                names.append(*name);
        }
        return rc;
    });
    return names;
}

std::optional<QString> QvCoreDataStorage::activeUsername()
{
    std::optional<QString> name;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords users;
        const int rc = _coreDataUtility->getUsersWithPredicate(active(), users, &context);
        if (rc == CoreDataResultDone)
            name = usernameOf(users.first());
        return rc;
    });
    return name;
}

std::optional<QString> QvCoreDataStorage::getActiveUser()
{
    const std::optional<QString> name = activeUsername();
    if (name)
        invalidateCurrentUserUnlessNamed(*name);
    return name;
}

int QvCoreDataStorage::deleteUserObject(const std::shared_ptr<QvCoreDataUserProtocol> &user)
{
    std::lock_guard lock(_cacheLock);
    if (user && user.get() == _currentUser.get())
        _currentUser.reset();
    return CoreDataResultNotFound;
}

std::shared_ptr<QvCoreDataUserProtocol> QvCoreDataStorage::getActiveUserObject()
{
    const std::optional<QString> name = activeUsername();
    std::lock_guard lock(_cacheLock);
    if (!name) {
        if (_currentUser)
            _currentUser->invalidate();
        return nullptr;
    }
    if (_currentUser && _currentUser->isValid() && _currentUser->username() == *name)
        return _currentUser;
    if (_currentUser)
        _currentUser->invalidate(); // another user's, or no longer valid
    auto user = QvCoreDataUser::initWithUserInfo({{kUsername, *name}}, _coreDataUtility);
    if (!user)
        return nullptr;
    user->setDelegate(_delegate);
    _currentUser = user;
    return user;
}

int QvCoreDataStorage::switchToUser(const QString &name)
{
    return _coreDataUtility->performWriteOperation(
        [&](QvCoreDataContext &context) { return switchToCoreUser(name, context); },
        [&] {
            invalidateCurrentUserUnlessNamed(name.isEmpty() ? QString() : name);
            postChangeNotification(QvCoreDataChangeNotification::changes(
                CoreDataChangeActiveUserSwitched, {{kUsername, name.isNull() ? QString(QLatin1StringView("")) : name}}));
        });
}

int QvCoreDataStorage::switchToCoreUser(const QString &name, QvCoreDataContext &context)
{
    if (name.isEmpty())
        return deactivateUsers(context);
    QvEntityRecords users;
    const int found = _coreDataUtility->getUsersWithPredicate(named(name), users, &context);
    if (found != CoreDataResultDone)
        return found;
    const int rc = deactivateUsers(context);
    if (rc != CoreDataResultDone)
        return rc;
    return _coreDataUtility->updateUserWithPredicate(named(name), QVariantMap{{kIsActive, true}}, &context);
}

int QvCoreDataStorage::deactivateUsers(QvCoreDataContext &context)
{
    QvEntityRecords users;
    if (_coreDataUtility->getUsersWithPredicate(active(), users, &context) != CoreDataResultDone)
        return CoreDataResultDone; // none is active
    // At most one is active; should an older store hold more, none stays so.
    for (const QvEntityRecord &user : users) {
        const QVariant name = user.value(kUsername);
        const int rc = _coreDataUtility->updateUserWithPredicate(
            QvPredicate::equals(kUsername, name) && active(), QVariantMap{{kIsActive, false}}, &context);
        if (rc != CoreDataResultDone)
            return rc;
    }
    return CoreDataResultDone;
}

int QvCoreDataStorage::performUserWrite(CoreDataChangeCode change, const QString &name,
                                        const std::function<int(QvCoreDataContext &)> &body)
{
    return _coreDataUtility->performWriteOperation(body, [&] {
        postChangeNotification(QvCoreDataChangeNotification::changes(change, {{kUsername, name}}));
    });
}

int QvCoreDataStorage::removeUser(const QString &name)
{
    return performUserWrite(CoreDataChangeUserRemoved, name,
                            [&](QvCoreDataContext &context) { return removeCoreUser(name, context); });
}

int QvCoreDataStorage::removeCoreUser(const QString &name, QvCoreDataContext &context)
{
    if (name.isNull())
        return CoreDataResultNoPredicate;
    // The cached user object finds out through its own check.
    return _coreDataUtility->removeUsersWithPredicate(named(name), &context);
}

int QvCoreDataStorage::createNewUser(const QString &name)
{
    return performUserWrite(CoreDataChangeUserCreated, name,
                            [&](QvCoreDataContext &context) { return createNewCoreUser(name, context); });
}

int QvCoreDataStorage::createNewCoreUser(const QString &name, QvCoreDataContext &context)
{
    if (name.isEmpty())
        return CoreDataResultNoPredicate;
    QvEntityRecords users;
    if (_coreDataUtility->getUsersWithPredicate(named(name), users, &context) == CoreDataResultDone)
        return CoreDataResultExists;
    // Never active: the caller switches to it.
    return _coreDataUtility->addUserWithDetails(QVariantMap{{kUsername, name}, {kIsActive, false}}, &context);
}

void QvCoreDataStorage::invalidateCurrentUserUnlessNamed(const QString &name)
{
    std::lock_guard lock(_cacheLock);
    if (_currentUser && (name.isNull() || _currentUser->username() != name))
        _currentUser->invalidate();
}

// --- the local user --------------------------------------------------------

int QvCoreDataStorage::deleteLocalUserObject(const std::shared_ptr<QvCoreDataLocalUserProtocol> &user)
{
    std::lock_guard lock(_cacheLock);
    if (user && user.get() == _currentLocalUser.get())
        _currentLocalUser.reset();
    return CoreDataResultNotFound;
}

std::shared_ptr<QvCoreDataLocalUserProtocol> QvCoreDataStorage::getLocalUserObject()
{
    bool found = false;
    std::optional<QString> name;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords users;
        const int rc = _coreDataUtility->getLocalUsersWithPredicate({}, users, &context);
        found = rc == CoreDataResultDone;
        if (found)
            name = usernameOf(users.first());
        return rc;
    });

    std::lock_guard lock(_cacheLock);
    if (!found) {
        if (_currentLocalUser)
            _currentLocalUser->invalidate();
        return nullptr;
    }
    if (_currentLocalUser && name && _currentLocalUser->isValid() && _currentLocalUser->username() == *name)
        return _currentLocalUser;
    if (_currentLocalUser)
        _currentLocalUser->invalidate();
    auto user = name ? QvCoreDataLocalUser::initWithUserInfo({{kUsername, *name}}, _coreDataUtility) : nullptr;
    if (!user)
        return nullptr;
    _currentLocalUser = user;
    return user;
}

int QvCoreDataStorage::removeLocalUser(const QString &name)
{
    return _coreDataUtility->performWriteOperation(
        [&](QvCoreDataContext &context) { return removeCoreLocalUser(name, context); });
}

int QvCoreDataStorage::removeCoreLocalUser(const QString &name, QvCoreDataContext &context)
{
    if (name.isNull())
        return CoreDataResultNoPredicate;
    return _coreDataUtility->removeLocalUsersWithPredicate(named(name), &context);
}

int QvCoreDataStorage::createNewLocalUser(const QString &name)
{
    return _coreDataUtility->performWriteOperation(
        [&](QvCoreDataContext &context) { return createNewCoreLocalUser(name, context); });
}

int QvCoreDataStorage::createNewCoreLocalUser(const QString &name, QvCoreDataContext &context)
{
    if (name.isEmpty())
        return CoreDataResultNoPredicate;
    QvEntityRecords users;
    if (_coreDataUtility->getLocalUsersWithPredicate(named(name), users, &context) == CoreDataResultDone)
        return CoreDataResultExists;
    if (_coreDataUtility->getLocalUsersWithPredicate({}, users, &context) == CoreDataResultDone) {
        // The store keeps one local user, and its devices and calibration
        // belong to the machine: it takes the new name and keeps them.
        const QVariant current = users.first().value(kUsername);
        return _coreDataUtility->updateLocalUserWithPredicate(QvPredicate::equals(kUsername, current),
                                                              QVariantMap{{kUsername, name}}, &context);
    }
    return _coreDataUtility->addLocalUserWithDetails(QVariantMap{{kUsername, name}}, &context);
}

// --- delegate, notification ------------------------------------------------

void QvCoreDataStorage::setDelegate(QvCoreDataDelegate *delegate)
{
    std::lock_guard lock(_cacheLock);
    _delegate = delegate;
    if (_currentUser)
        _currentUser->setDelegate(delegate);
}

void QvCoreDataStorage::startBatchUpdateForDevice(const QString &deviceName)
{
    postChangeNotification(QvCoreDataChangeNotification::changes(
        CoreDataChangeBatchUpdateBegins, {{QLatin1String(kCoreDataDeviceNameKey), deviceName}}));
}

void QvCoreDataStorage::endBatchUpdateForDevice(const QString &deviceName)
{
    postChangeNotification(QvCoreDataChangeNotification::changes(
        CoreDataChangeBatchUpdateEnds, {{QLatin1String(kCoreDataDeviceNameKey), deviceName}}));
}

void QvCoreDataStorage::postChangeNotification(const QVariantMap &changes)
{
    (void)QvCoreDataChangeNotification::post(changes);
}

void QvCoreDataStorage::coreDataChange(const Notification &notification)
{
    const QVariantMap &changes = notification.userInfo;
    if (!changes.contains(QLatin1String(kCoreDataProcessIdKey)))
        return;
    // Our own changes never come back to us.
    if (QvCoreDataChangeNotification::isOwnPost(notification))
        return;
    _coreDataUtility->reloadCoreData();
    const std::optional<int> code = changeCode(changes.value(QLatin1String(kCoreDataChangeKey)));
    if (!code)
        return;
    const std::optional<QString> activeName = getActiveUser();
    QvCoreDataDelegate *delegate = nullptr;
    {
        std::lock_guard lock(_cacheLock);
        if (_currentUser && (!activeName || _currentUser->username() != *activeName))
            _currentUser->invalidate();
        delegate = _delegate;
    }
    if (delegate)
        delegate->coreDataChange(*code, changes);
}

// --- component groups ------------------------------------------------------

std::optional<QVariantList> QvCoreDataStorage::componentGroups()
{
    QVariantList groups;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        QvEntityRecords records;
        const int rc = _coreDataUtility->getComponentGroupWithPredicate({}, records, &context);
        for (const QvEntityRecord &group : records)
            groups.append(group.getDictionaryDetails());
        return rc;
    });
    if (groups.isEmpty())
        return std::nullopt;
    return groups;
}

int QvCoreDataStorage::updateComponentGroupWithName(const QString &name, const QVariant &details)
{
    return _coreDataUtility->performWriteOperation(
        [&](QvCoreDataContext &context) { return updateCoreComponentGroupWithName(name, details, context); });
}

int QvCoreDataStorage::updateCoreComponentGroupWithName(const QString &name, const QVariant &details,
                                                        QvCoreDataContext &context)
{
    if (!isDictionary(details))
        return CoreDataResultNotSaved;
    if (name.isNull())
        return CoreDataResultNotFound;
    return _coreDataUtility->updateComponentGroupWithPredicate(groupNamed(name), details, &context);
}

int QvCoreDataStorage::addComponentGroup(const QVariant &details)
{
    return _coreDataUtility->performWriteOperation(
        [&](QvCoreDataContext &context) { return addCoreComponentGroup(details, context); });
}

int QvCoreDataStorage::addCoreComponentGroup(const QVariant &details, QvCoreDataContext &context)
{
    if (!isDictionary(details))
        return CoreDataResultInvalid;
    const QVariant name = details.toMap().value(kName);
    if (name.typeId() != QMetaType::QString)
        return CoreDataResultInvalid;
    QvEntityRecords groups;
    if (_coreDataUtility->getComponentGroupWithPredicate(groupNamed(name.toString()), groups, &context)
        == CoreDataResultDone)
        return CoreDataResultExists;
    return _coreDataUtility->addComponentGroupWithDetails(details, &context);
}

int QvCoreDataStorage::removeGroupWithName(const QString &name)
{
    return _coreDataUtility->performWriteOperation(
        [&](QvCoreDataContext &context) { return removeCoreGroupWithName(name, context); });
}

int QvCoreDataStorage::removeCoreGroupWithName(const QString &name, QvCoreDataContext &context)
{
    if (name.isNull())
        return CoreDataResultNotFound;
    return _coreDataUtility->removeComponentGroupWithPredicate(groupNamed(name), &context);
}

} // namespace qv
