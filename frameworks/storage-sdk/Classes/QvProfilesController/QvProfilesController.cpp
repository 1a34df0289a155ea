#include "frameworks/storage-sdk/Classes/QvProfilesController/QvProfilesController.h"

namespace qv::sdk {

void QvProfilesController::getProfilesWithDict(const QVariantMap &request)
{
    startRequest(5, 0, request);
}

void QvProfilesController::createProfilesWithDict(const QVariantMap &request)
{
    startRequest(6, 0, request);
}

void QvProfilesController::updateProfilesWithDict(const QVariantMap &request)
{
    startRequest(7, 0, request);
}

void QvProfilesController::deleteProfilesWithDict(const QVariantMap &request)
{
    startRequest(8, 0, request);
}

} // namespace qv::sdk
