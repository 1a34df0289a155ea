#include "frameworks/storage-sdk/Classes/QvLogoutController/QvLogoutController.h"

namespace qv::sdk {

void QvLogoutController::logoutWithCredentials(const QVariantMap &request)
{
    startRequest(18, 0, request);
}

} // namespace qv::sdk
