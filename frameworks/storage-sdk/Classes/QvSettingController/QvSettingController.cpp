#include "frameworks/storage-sdk/Classes/QvSettingController/QvSettingController.h"

#include "frameworks/storage-sdk/Classes/QvSettingController/QvSettingControllerWrapper/QvSettingControllerWrapper.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvCloudKeys.h"

namespace qv::sdk {

void QvSettingController::getSettingWithDict(const QVariantMap &request)
{
    startRequest<QvSettingControllerWrapper>(13, 0, request);
}

void QvSettingController::getSettingsListWithDict(const QVariantMap &request)
{
    startRequest<QvSettingControllerWrapper>(14, 0, request);
}

void QvSettingController::createSettingWithDict(const QVariantMap &request)
{
    startRequest<QvSettingControllerWrapper>(15, 0, request);
}

void QvSettingController::updateSettingWithDict(const QVariantMap &request)
{
    startRequest<QvSettingControllerWrapper>(16, 0, request);
}

void QvSettingController::deleteSettingWithDict(const QVariantMap &request)
{
    startRequest<QvSettingControllerWrapper>(17, 0, request);
}

void QvSettingController::getDevicesListWithDict(const QVariantMap &request)
{
    startRequest<QvSettingControllerWrapper>(22, 0, request);
}

const char *QvSettingController::notificationFor(const QVariantMap &reply) const
{
    return reply.value(QLatin1String(keys::kForMigration)).toBool() ? keys::kReplyNotificationForMigration
                                                                      : keys::kReplyNotification;
}

} // namespace qv::sdk
