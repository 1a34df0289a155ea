// The store bridge: loading, users, devices, batch notices, component groups
// and the change-intake queue.
#include "apps/updater/MainClasses/QvCoreDataController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SerialQueue.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"

#include <QLoggingCategory>

namespace qv::updater {
namespace {

Q_LOGGING_CATEGORY(lcStoreBridge, "qv.updater.store")

const QString kDeviceName = QStringLiteral("DeviceName");
const QString kName = QStringLiteral("Name");
const QString kVersion = QStringLiteral("Version");
const QString kSyncTimerExpired = QStringLiteral("qv data sync timer expired");

} // namespace

std::unique_ptr<QvCoreDataController> QvCoreDataController::initWithDelegate(QvCoreMetaDataDelegate *delegate)
{
    QString error;
    if (!QvCoreStorageLoader::principalClass(&error)) {
        qCWarning(lcStoreBridge).noquote() << "running without the store:" << error;
        return std::make_unique<QvCoreDataController>(delegate, nullptr);
    }
    std::shared_ptr<QvCoreDataStorageProtocol> storage = QvCoreStorageLoader::sharedQvCoreDataStorage(&error);
    if (!storage) {
        qCWarning(lcStoreBridge).noquote() << "the store gives no storage:" << error;
        return nullptr;
    }
    return std::make_unique<QvCoreDataController>(delegate, std::move(storage));
}

QvCoreDataController::QvCoreDataController(QvCoreMetaDataDelegate *delegate,
                                           std::shared_ptr<QvCoreDataStorageProtocol> storage)
    : _dataStorage(std::move(storage))
    , _coreMetaDataDelegate(delegate)
    , _operationQ(std::make_unique<qv::SerialQueue>(QStringLiteral("com.quorvikhub.QvUpdater.storeIntake")))
    , _offlineQ(std::make_unique<qv::SerialQueue>(QStringLiteral("com.quorvikhub.QvUpdater.offlineReplay")))
{
    if (_dataStorage) {
        _dataStorage->setDelegate(this);
        (void)deleteAllComponent();
    }
    NotificationCenter::defaultCenter().addObserver(
        kSyncTimerExpired, [this](const Notification &) { runSyncDataConsumerThread(); }, {}, this);
}

QvCoreDataController::~QvCoreDataController()
{
    _alive.reset();
    NotificationCenter::defaultCenter().removeObservers(this);
    // The storage object outlives this bridge; it must not call back.
    if (_dataStorage)
        _dataStorage->setDelegate(nullptr);
    _operationQ.reset();
    // A replay waits on the main thread for each post: let it end first.
    _closing = true;
    _offlineQ->cancelPending();
    waitForOfflineReplays();
    _offlineQ.reset();
}

std::shared_ptr<QvCoreDataUserProtocol> QvCoreDataController::userData()
{
    if (!_dataStorage)
        return nullptr;
    std::lock_guard lock(_userLock);
    // A user object stays invalid once the active user changed anywhere.
    if (!_userData || !_userData->isValid())
        _userData = _dataStorage->getActiveUserObject();
    return _userData;
}

int QvCoreDataController::refreshUserData()
{
    std::lock_guard lock(_userLock);
    _userData = _dataStorage->getActiveUserObject();
    return _userData ? 0 : 1;
}

int QvCoreDataController::createNewUser(const QString &name)
{
    if (!_dataStorage)
        return 1;
    (void)_dataStorage->createNewUser(name); // an existing user is switched to as well
    const int switched = _dataStorage->switchToUser(name);
    if (refreshUserData() == 0)
        return 0;
    return switched != 0 ? switched : 1;
}

int QvCoreDataController::switchToUser(const QString &name)
{
    if (!_dataStorage)
        return 1;
    // The store keeps every user's records apart: signing in another account
    // makes it active and leaves the previous one's records (unsent and
    // offline changes among them) where they are.
    if (_dataStorage->getActiveUser() == name)
        return 0;
    return directSwitchToUser(name);
}

int QvCoreDataController::directSwitchToUser(const QString &name)
{
    if (!_dataStorage)
        return 1;
    if (!_dataStorage->getUsernames().contains(name)) {
        if (const int created = _dataStorage->createNewUser(name); created != 0)
            return created;
    }
    const int switched = _dataStorage->switchToUser(name);
    if (switched == 0)
        refreshUserData();
    return switched;
}

QString QvCoreDataController::getLastUserInfo()
{
    const QString fallback = QLatin1String(kDefaultUser);
    if (!_dataStorage)
        return fallback;
    const std::optional<QString> active = _dataStorage->getActiveUser();
    if (active && !active->isEmpty() && *active != fallback)
        return *active;
    for (const QString &user : _dataStorage->getUsernames()) {
        if (user != fallback)
            return user;
    }
    return fallback;
}

int QvCoreDataController::deleteUser(const QString &name)
{
    return _dataStorage ? _dataStorage->removeUser(name) : 0;
}

int QvCoreDataController::ensureDevice(QvCoreDataUserProtocol &user, const QString &device)
{
    if (user.deviceWithName(device))
        return 0;
    const int added = user.addDevice(QVariantMap {{kDeviceName, device}});
    return added == 4 ? 0 : added; // made meanwhile by another process
}

int QvCoreDataController::addDeviceWithDetails(const QVariantMap &details)
{
    const auto user = userData();
    const QString name = details.value(kDeviceName).toString();
    if (!user || user->deviceWithName(name))
        return 0;
    return user->addDevice(details);
}

int QvCoreDataController::removeDevice(const QString &name)
{
    const auto user = userData();
    return user ? user->removeDeviceWithName(name) : 0;
}

void QvCoreDataController::callStartBatchUpdate(const QString &device)
{
    if (_dataStorage)
        _dataStorage->startBatchUpdateForDevice(device);
}

void QvCoreDataController::callEndBatchUpdate(const QString &device)
{
    if (_dataStorage)
        _dataStorage->endBatchUpdateForDevice(device);
}

int QvCoreDataController::addComponentGroupForInstalled(const QVariantMap &group)
{
    return _dataStorage ? _dataStorage->addComponentGroup(group) : 1;
}

int QvCoreDataController::updateComponentGroupForInstalled(const QVariantMap &group)
{
    return _dataStorage ? _dataStorage->updateComponentGroupWithName(group.value(kName).toString(), group) : 1;
}

std::optional<QVariantList> QvCoreDataController::getComponentGroups()
{
    return _dataStorage ? _dataStorage->componentGroups() : std::nullopt;
}

int QvCoreDataController::deleteAllComponent()
{
    for (const QVariant &group : getComponentGroups().value_or(QVariantList {})) {
        if (const int removed = _dataStorage->removeGroupWithName(group.toMap().value(kName).toString()); removed != 0)
            return removed;
    }
    return 0;
}

int QvCoreDataController::updateComponentGroupVersion(const QString &name)
{
    for (const QVariant &entry : getComponentGroups().value_or(QVariantList {})) {
        QVariantMap group = entry.toMap();
        if (group.value(kName).toString() != name)
            continue;
        const QStringList parts = group.value(kVersion).toString().split(u'.');
        group.insert(kVersion, parts.size() >= 2 ? QStringLiteral("%1.%2").arg(parts.at(0)).arg(parts.at(1).toInt() + 1)
                                                 : parts.at(0) + QStringLiteral(".0"));
        (void)updateComponentGroupForInstalled(group);
        break;
    }
    return 0;
}

void QvCoreDataController::cancelAllQueueOperations()
{
    _operationQ->cancelPending();
}

int QvCoreDataController::getOperationQueueCount() const
{
    return int(_operationQ->pendingCount());
}

} // namespace qv::updater
