#include "apps/configurator/app/QvUpdaterDirectPoster.h"

#include "apps/configurator/QvConfiguratorKeys.h"
#include "apps/configurator/app/QvUpdaterIdentity.h"
#include "platform/foundation/DistributedNotificationCenter.h"

QvUpdaterDirectPoster::QvUpdaterDirectPoster(std::shared_ptr<QvUpdaterIdentity> updater)
    : mUpdater(std::move(updater))
{
}

bool QvUpdaterDirectPoster::post(const QVariantMap &userInfo)
{
    const QString owner = mUpdater ? mUpdater->owner() : QString();
    if (owner.isEmpty())
        return false;
    return qv::DistributedNotificationCenter::defaultCenter().postTo(
        owner, QLatin1String(QvConfiguratorKeys::kUpdaterChannelName), QString(), userInfo);
}
