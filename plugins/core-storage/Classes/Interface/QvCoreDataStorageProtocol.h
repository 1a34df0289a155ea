#pragma once
// The storage object of the store: the users and the active user, the local
// user, component groups, the delegate that hears other processes' changes,
// and the batch markers. One per process (QvCoreDataInterface). Results are
// CoreDataResultCode values; writes hold the store's context lock.

#include "plugins/core-storage/Classes/Interface/QvCoreDataDelegate.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataLocalUserProtocol.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataUserProtocol.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

namespace qv {

class QvCoreDataStorageProtocol
{
public:
    virtual ~QvCoreDataStorageProtocol() = default;

    // Every user's name (empty when there are none).
    virtual QStringList getUsernames() = 0;
    // The active user's name; none when no user is active.
    virtual std::optional<QString> getActiveUser() = 0;
    // Drops the storage object's own reference when `user` is the cached
    // one; always 6.
    virtual int deleteUserObject(const std::shared_ptr<QvCoreDataUserProtocol> &user) = 0;
    // The active user's object (shared with the storage object); none when
    // no user is active.
    virtual std::shared_ptr<QvCoreDataUserProtocol> getActiveUserObject() = 0;
    // Makes that user the only active one, or, for an empty name, leaves no
    // user active: 0; 6 no such user. Announces change 8.
    [[nodiscard]] virtual int switchToUser(const QString &name) = 0;
    // 0; 1 no name; 6 not found. Announces change 7.
    [[nodiscard]] virtual int removeUser(const QString &name) = 0;
    // Adds an inactive user: 0; 1 no or an empty name; 4 exists. Announces
    // change 6.
    [[nodiscard]] virtual int createNewUser(const QString &name) = 0;
    virtual int deleteLocalUserObject(const std::shared_ptr<QvCoreDataLocalUserProtocol> &user) = 0;
    // The local user's object; none when there is no local user.
    virtual std::shared_ptr<QvCoreDataLocalUserProtocol> getLocalUserObject() = 0;
    // 0; 1 no name; 6 not found.
    [[nodiscard]] virtual int removeLocalUser(const QString &name) = 0;
    // The store keeps one local user: 0 made, or the existing local user now
    // bears the name with its devices and calibration kept; 1 no or an empty
    // name; 4 the local user already has that name.
    [[nodiscard]] virtual int createNewLocalUser(const QString &name) = 0;
    // Not owned; may be null.
    virtual void setDelegate(QvCoreDataDelegate *delegate) = 0;
    // Announce changes 12 and 13 for the device; nothing is read or changed.
    virtual void startBatchUpdateForDevice(const QString &deviceName) = 0;
    virtual void endBatchUpdateForDevice(const QString &deviceName) = 0;
    // Every component group's details; none when there are none.
    virtual std::optional<QVariantList> componentGroups() = 0;
    // 0; 3 no details; 6 not exactly one group of that name.
    [[nodiscard]] virtual int updateComponentGroupWithName(const QString &name, const QVariant &details) = 0;
    // 0; 5 no details or no "Name"; 4 a group of that name exists.
    [[nodiscard]] virtual int addComponentGroup(const QVariant &details) = 0;
    // 0; 6 not found.
    [[nodiscard]] virtual int removeGroupWithName(const QString &name) = 0;
};

} // namespace qv
