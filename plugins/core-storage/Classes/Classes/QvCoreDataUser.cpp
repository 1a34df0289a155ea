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
        const int rc = _coreDataUtility->getUsersWithPredicate(
            QvPredicate::equals(QLatin1String(kCoreDataUsernameKey), _username), users, &context);
        active = rc == CoreDataResultDone && users.first().value(u"IsActive").toBool();
        return rc;
    });
    if (!active)
        invalidate();
    return _isValid;
}

void QvCoreDataUser::postChangeNotification(const QVariantMap &changes)
{
    (void)QvCoreDataChangeNotification::post(changes);
}

} // namespace qv
