#pragma once
// The storage object: users and the active user, the offline local user,
// component groups, and the change notification both ways. It posts each
// saved change to the user's other processes and, when another process posts
// one, reloads the store and hands the change to its delegate on the main
// thread. Callers may come from any thread: the cached user objects and the
// delegate are guarded by a lock that is never held while waiting for the
// context lock.

#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataStorageProtocol.h"

#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace qv {

class QvCoreDataContext;
class QvCoreDataLocalUser;
class QvCoreDataUser;
class QvCoreDataUtility;

class QvCoreDataStorage : public QvCoreDataStorageProtocol
{
    struct Passkey
    {
    };

public:
    // A storage object on the engine, observing the change notification;
    // none without an engine.
    static std::shared_ptr<QvCoreDataStorage> create(QvCoreDataUtility *coreDataUtility);
    QvCoreDataStorage(Passkey, QvCoreDataUtility *coreDataUtility);
    ~QvCoreDataStorage() override;
    QvCoreDataStorage(const QvCoreDataStorage &) = delete;
    QvCoreDataStorage &operator=(const QvCoreDataStorage &) = delete;

    QStringList getUsernames() override;
    std::optional<QString> getActiveUser() override;
    int deleteUserObject(const std::shared_ptr<QvCoreDataUserProtocol> &user) override;
    std::shared_ptr<QvCoreDataUserProtocol> getActiveUserObject() override;
    [[nodiscard]] int switchToUser(const QString &name) override;
    [[nodiscard]] int removeUser(const QString &name) override;
    [[nodiscard]] int createNewUser(const QString &name) override;
    int deleteLocalUserObject(const std::shared_ptr<QvCoreDataLocalUserProtocol> &user) override;
    std::shared_ptr<QvCoreDataLocalUserProtocol> getLocalUserObject() override;
    [[nodiscard]] int removeLocalUser(const QString &name) override;
    [[nodiscard]] int createNewLocalUser(const QString &name) override;
    void setDelegate(QvCoreDataDelegate *delegate) override;
    void startBatchUpdateForDevice(const QString &deviceName) override;
    void endBatchUpdateForDevice(const QString &deviceName) override;
    std::optional<QVariantList> componentGroups() override;
    [[nodiscard]] int updateComponentGroupWithName(const QString &name, const QVariant &details) override;
    [[nodiscard]] int addComponentGroup(const QVariant &details) override;
    [[nodiscard]] int removeGroupWithName(const QString &name) override;

    // Announces a change ("change key" and item keys); nothing for an empty map.
    void postChangeNotification(const QVariantMap &changes);
    // The observer of the change notification.
    void coreDataChange(const Notification &notification);

private:
    // The bodies of the writes, run under the context lock in one context.
    int switchToCoreUser(const QString &name, QvCoreDataContext &context);
    int removeCoreUser(const QString &name, QvCoreDataContext &context);
    int createNewCoreUser(const QString &name, QvCoreDataContext &context);
    int removeCoreLocalUser(const QString &name, QvCoreDataContext &context);
    int createNewCoreLocalUser(const QString &name, QvCoreDataContext &context);
    int updateCoreComponentGroupWithName(const QString &name, const QVariant &details, QvCoreDataContext &context);
    int addCoreComponentGroup(const QVariant &details, QvCoreDataContext &context);
    int removeCoreGroupWithName(const QString &name, QvCoreDataContext &context);

    // The active user's name in the store; none when no user is active.
    std::optional<QString> activeUsername();
    // A user write that announces `change` with the user's name once it is
    // committed.
    int performUserWrite(CoreDataChangeCode change, const QString &name,
                         const std::function<int(QvCoreDataContext &)> &body);
    // Sets "IsActive" NO on every active user.
    int deactivateUsers(QvCoreDataContext &context);
    // Invalidates the cached user object unless it is bound to `name`
    // (a null name: always).
    void invalidateCurrentUserUnlessNamed(const QString &name);

    QvCoreDataUtility *const _coreDataUtility;
    std::mutex _cacheLock;
    std::shared_ptr<QvCoreDataUser> _currentUser;           // under _cacheLock
    std::shared_ptr<QvCoreDataLocalUser> _currentLocalUser; // under _cacheLock
    QvCoreDataDelegate *_delegate = nullptr;                // under _cacheLock
    ObserverId _observer = 0;
};

} // namespace qv
