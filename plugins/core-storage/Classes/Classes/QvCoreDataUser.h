#pragma once
// The service object of one cloud user, bound to the user's name. Made by
// the storage object for the active user and shared with the clients that
// obtain it; valid until invalidated, then for good. Any thread may call it;
// each operation works in a context of its own.

#include "plugins/core-storage/Classes/Interface/QvCoreDataDelegate.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataUserProtocol.h"

#include <QString>
#include <QVariantMap>

#include <atomic>
#include <memory>

namespace qv {

class QvCoreDataUtility;

class QvCoreDataUser : public QvCoreDataUserProtocol
{
    struct Passkey
    {
    };

public:
    // A valid object bound to the "Username" of the user's details, on that
    // engine; none without a name or an engine.
    static std::shared_ptr<QvCoreDataUser> initWithUserInfo(const QVariantMap &userInfo,
                                                            QvCoreDataUtility *coreDataUtility);
    QvCoreDataUser(Passkey, const QString &username, QvCoreDataUtility *coreDataUtility);

    QString username() const override { return _username; }
    // The full check: the user exists and is active; invalidates the object
    // otherwise.
    bool isValid() override;
    void invalidate() { _isValid = false; }
    // The flag alone, without a look-up.
    bool isMarkedValid() const { return _isValid; }

    // Kept, not owned and not called: the storage object's delegate.
    void setDelegate(QvCoreDataDelegate *delegate) { _delegate = delegate; }
    QvCoreDataDelegate *delegate() const { return _delegate; }

private:
    // Announces a change ("change key" and item keys) to the other processes.
    void postChangeNotification(const QVariantMap &changes);

    std::atomic<bool> _isValid{true};
    const QString _username;
    QvCoreDataUtility *const _coreDataUtility;
    std::atomic<QvCoreDataDelegate *> _delegate{nullptr};
};

} // namespace qv
