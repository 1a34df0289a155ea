#include "apps/updater/QvUpdaterNotificationHandler.h"

#include "apps/updater/QvUpdaterConstants.h"

namespace qv::updater {

QVariantMap QvUpdaterNotificationHandler::message(int operation, const QVariantMap &keys)
{
    QVariantMap out = keys;
    out.insert(QLatin1String(constants::kOperationKey), operation);
    return out;
}

void QvUpdaterNotificationHandler::postTimestampDiffNotification(const QVariantMap &timestamps)
{
    postPelluxUIResponse(message(6, timestamps));
}

void QvUpdaterNotificationHandler::postClearSyncingWindow()
{
    postPelluxUIResponse(message(7));
}

void QvUpdaterNotificationHandler::postFeedbackDoneToConfiguratorWithInfo(const QVariantMap &reply)
{
    QVariantMap keys;
    if (reply.contains(QStringLiteral("SendFeedback-Status")))
        keys.insert(QLatin1String(constants::kReturnStatusKey), reply.value(QStringLiteral("SendFeedback-Status")));
    postPelluxUIResponse(message(13, keys));
}

void QvUpdaterNotificationHandler::postSendWarrantyRegistrationDoneToConfiguratorWithInfo(const QVariantMap &reply)
{
    postPelluxUIResponse(message(14, {{QStringLiteral("WarrantyRegistration-Data"), reply}}));
}

void QvUpdaterNotificationHandler::postGetUserInfoToConfiguratorWithInfo(const QVariantMap &reply)
{
    postPelluxUIResponse(message(15, {{QStringLiteral("GetUserInfo-Data"), reply}}));
}

void QvUpdaterNotificationHandler::postGetWarrantyRegistrationDoneToConfiguratorWithInfo(const QVariantMap &reply)
{
    postPelluxUIResponse(message(17, {{QStringLiteral("GetWarrantyRegistration-Data"), reply}}));
}

} // namespace qv::updater
