#include "apps/configurator/QvUpdaterChannelPoster.h"

#include "apps/configurator/QvConfiguratorKeys.h"
#include "platform/foundation/DistributedNotificationCenter.h"

QVariantMap QvUpdaterChannelPoster::withOperation(const QVariantMap &keys, int operation)
{
    QVariantMap userInfo = keys;
    userInfo.insert(QLatin1String(QvConfiguratorKeys::kUpdaterOperation), operation);
    return userInfo;
}

bool QvUpdaterChannelPoster::post(const QVariantMap &userInfo)
{
    return qv::DistributedNotificationCenter::defaultCenter().post(
        QLatin1String(QvConfiguratorKeys::kUpdaterChannelName), QString(), userInfo);
}
