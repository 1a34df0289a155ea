#include "frameworks/storage-sdk/Classes/QvProfilesController/QvProfilesController.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvListDownloadRequest.h"

namespace qv::sdk {

void QvProfilesController::getProfilesWithDict(const QVariantMap &request)
{
    startRequest<QvListDownloadRequest>(5, 0, request);
}

void QvProfilesController::createProfilesWithDict(const QVariantMap &request)
{
    startRequest<QvListDownloadRequest>(6, 0, request);
}

void QvProfilesController::updateProfilesWithDict(const QVariantMap &request)
{
    startRequest<QvListDownloadRequest>(7, 0, request);
}

void QvProfilesController::deleteProfilesWithDict(const QVariantMap &request)
{
    startRequest<QvListDownloadRequest>(8, 0, request);
}

} // namespace qv::sdk
